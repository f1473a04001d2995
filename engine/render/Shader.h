#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Material;
struct DrawBatch;

// A named draw program. A program receives the material and the batch about to be drawn
// (screen-space vertices, indices, texture) and may rewrite its colours, coordinates or texture;
// the game registers its own programs by name. A material without a program draws as given.
class Shader {
public:
    using Program = std::function<void(const Material&, DrawBatch&)>;

    // nullptr for a name that is not registered.
    static const Shader* Find(std::string_view name);
    // Registers (or replaces the program of) a named shader; the returned pointer stays valid.
    static const Shader* Register(const std::string& name, Program program);
    // Property ids are stable for the process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    const Program& program() const { return program_; }

private:
    Shader() = default;
    std::string name_;
    Program program_;
};

}  // namespace engine
