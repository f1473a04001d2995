#pragma once

namespace engine::cloud {

// Error codes of a failed database task (Task::ErrorCode); the task's error text begins with
// the code's words, e.g. "permission denied: ...".
enum class DatabaseError {
    Cancelled = 1,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    FailedPrecondition = 9,
    Internal = 13,
    Unavailable = 14,
    DataLoss = 15,  // a stored document cannot be read back
};

// Error codes of a failed authentication task. The error text carries the words that callers
// match ("email already in use", "credential-already-in-use", "wrong password", ...).
enum class AuthError {
    Failure = 1,
    InvalidCredential = 4,
    OperationNotAllowed = 7,
    EmailAlreadyInUse = 8,
    CredentialAlreadyInUse = 10,
    InvalidEmail = 11,
    WrongPassword = 12,
    UserNotFound = 14,
    ProviderAlreadyLinked = 15,
    NetworkRequestFailed = 19,
    WeakPassword = 23,
    NoSignedInUser = 24,
    TooManyRequests = 25,  // sign-in refused for a while after repeated wrong passwords
};

}  // namespace engine::cloud
