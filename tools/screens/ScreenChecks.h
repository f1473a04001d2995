#pragma once
// Layout checks of a rendered screen: a shown text that needs more room than its rectangle gives;
// two interactive elements that cover each other (one of them can be pressed only in part); a
// text or a control cut by the screen's edge or its list's; a text hidden behind something; a
// text or a picture that is only a table row's id or the label generated from one.
// Each fault is one line naming the objects.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}

namespace tools::screens {

// "Root/Child/Leaf" of an object, for the fault lines.
std::string PathOf(const engine::GameObject* go);

// A text's fault when it needs more height than its rectangle has, or (on one line) more width;
// empty when it fits. One pixel of slack for rounding.
std::string TextOutsideItsBox(const engine::Text& text);

// Every shown text of the list that does not fit its rectangle.
std::vector<std::string> TextsOutsideTheirBoxes(const std::vector<engine::Text*>& texts);

// Interactive elements that are covered in part by another element in front of them: each is
// reached by a press at some points of its rectangle and something else takes the press at
// others. Screen-wide backdrops (a popup's dimmed background) and the element's own parents are
// no cover; an element nothing reaches at all lies behind a popup and is not judged.
std::vector<std::string> CoveredInteractiveElements(float screenWidth, float screenHeight);

// Shown texts and interactive elements cut by the edge of the screen or of the list that
// clips them, and texts that an opaque picture drawn in front of them hides (a bar, another
// panel); texts behind a popup's backdrop are not judged.
std::vector<std::string> CutOrHiddenElements(float screenWidth, float screenHeight);

// Every shown text that reads as a table row's id ("Soul_04") or the label generated from one
// ("S4", "H7"), and every shown image whose picture is a lettered stand-in.
std::vector<std::string> RowIdLabels();

// Every fault of the screen as it stands: texts outside their boxes and covered controls.
std::vector<std::string> ScreenFaults(float screenWidth, float screenHeight);

}  // namespace tools::screens
