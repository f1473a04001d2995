#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// Editable single-line text. A press focuses it; typed text (SDL text input) is added, Backspace
// removes the last character, Return ends the edit. Password fields show one asterisk per
// character; the text itself stays in `text()`.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class InputType { Standard, AutoCorrect, Password };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0 = none (counted in characters, not bytes)
    bool readOnly = false;
    char asteriskChar = '*';
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    InputType inputType() const { return inputType_; }
    void SetInputType(InputType t) { inputType_ = t; UpdateLabel(); }

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // What the text component shows (masked for passwords).
    std::string DisplayedText() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(const std::string& value, bool notify);
    std::string Filter(const std::string& typed) const;
    void UpdateLabel();
    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    InputType inputType_ = InputType::Standard;
    bool focused_ = false;
};

}  // namespace engine
