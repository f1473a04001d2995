/*
 * Holds the text of an edit field and turns each frame's typed characters and keys into edits of
 * it. While the field is focused, Update filters the typed characters, handles the keys and passes
 * the result to Apply, which stores the text, refreshes the label and reports the change.
 * Selection and clicks start an edit; deselection, Return and Escape end it through
 * DeactivateInputField. Text is handled as UTF-8, and the helpers cut it between whole characters.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Skips continuation bytes (10xxxxxx), so "é", two bytes long, counts as 1.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte length of the UTF-8 character starting at s[i].
size_t CharLength(const std::string& s, size_t i) {
    // Starting at 1 keeps the callers' loops moving even at a stray continuation byte.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

void PopLastCharacter(std::string& s) {
    // Continuation bytes go first, and the loop ends once the lead byte is removed too.
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    // Replaces an earlier SetInputType choice, so a caller wanting both calls that one afterwards.
    inputType_ = (t == ContentType::Password || t == ContentType::Pin) ? InputType::Password : InputType::Standard;
    UpdateLabel();
}

// Typed text passes through here, while SetText goes straight to Apply. A minus is accepted only
// as the very first character: "-1-2a" typed into an empty integer field yields "-12".
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        const size_t len = CharLength(typed, i);
        const std::string ch = typed.substr(i, len);
        i += len;
        // Unsigned, because isdigit and isalnum are undefined for negative values other than EOF.
        const auto c = static_cast<unsigned char>(ch[0]);
        if (len == 1 && (c < 0x20 || c == 0x7F)) continue;  // control characters never enter the text
        bool ok = true;
        switch (contentType_) {
            case ContentType::IntegerNumber:
                ok = len == 1 && (std::isdigit(c) || (c == '-' && text_.empty() && out.empty()));
                break;
            case ContentType::DecimalNumber:
                ok = len == 1 && (std::isdigit(c) || c == '.' || (c == '-' && text_.empty() && out.empty()));
                break;
            case ContentType::Pin:
                ok = len == 1 && std::isdigit(c);
                break;
            case ContentType::Alphanumeric:
                ok = len == 1 && std::isalnum(c);
                break;
            case ContentType::EmailAddress:
                ok = len == 1 && c != ' ';
                break;
            default:
                break;
        }
        if (ok) out += ch;
    }
    return out;
}

void InputField::Apply(const std::string& value, bool notify) {
    std::string next;
    // Keep to the character limit.
    for (size_t i = 0; i < value.size();) {
        const size_t len = CharLength(value, i);
        // Counted before each character is added: with a limit of 3, "añbc" becomes "añb", which
        // is four bytes.
        if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit)) break;
        next += value.substr(i, len);
        i += len;
    }
    const bool changed = next != text_;
    // Stored before listeners run, so they read the new text from the field as well.
    text_ = std::move(next);
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Apply(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(value, false); }

std::string InputField::DisplayedText() const {
    if (inputType_ == InputType::Password) return std::string(CodePoints(text_), asteriskChar);
    return text_;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->SetText(DisplayedText());
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so ending the edit again, from a listener or a later OnDeselect,
    // raises no second onEndEdit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(PointerEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}
void InputField::OnDeselect(PointerEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::Start() { UpdateLabel(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling drops the focus without raising onEndEdit.
    focused_ = false;
}

void InputField::Update() {
    if (!focused_) return;
    std::string next = text_;
    bool edited = false;
    if (const std::string& typed = Input::inputString(); !typed.empty()) {
        next += Filter(typed);
        edited = true;
    }
    for (KeyCode k : Input::keysDownThisFrame()) {
        // Works on text that already includes this frame's typing, so it can remove a character
        // typed just now.
        if (k == KeyCode::Backspace && !next.empty()) {
            PopLastCharacter(next);
            edited = true;
        } else if (k == KeyCode::Return) {
            // Applied first so that onSubmit carries this frame's typing; onEndEdit follows it.
            if (edited) Apply(next, true);
            edited = false;
            onSubmit.Invoke(text_);
            DeactivateInputField();
            return;
        } else if (k == KeyCode::Escape) {
            // Edits pending from this frame are dropped, while those applied in earlier frames
            // stay.
            DeactivateInputField();
            return;
        }
    }
    if (edited) Apply(next, true);
}

}  // namespace engine
