/*
 * Keeps two tables for the life of the process: shaders by name, and property names numbered by
 * integer id. Entries are added or updated but never removed, so ids and Shader pointers already
 * handed out stay usable.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> r;
    return r;
}
struct PropertyTable {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyTable& Properties() {
    static PropertyTable t;
    return t;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

const Shader* Shader::Register(const std::string& name, Program program) {
    auto& slot = Registry()[name];
    if (!slot) {
        slot.reset(new Shader());
        slot->name_ = name;
    }
    // Swapped inside the existing object, so holders of an earlier pointer get the new program
    // too.
    slot->program_ = std::move(program);
    return slot.get();
}

int Shader::PropertyToID(std::string_view name) {
    auto& t = Properties();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    // The count before the push is the new name's index in names: 0 for the first, 1 for the
    // second.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// The reference lasts only until PropertyToID adds a name, as the vector may then reallocate.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& t = Properties();
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : none;
}

}  // namespace engine
