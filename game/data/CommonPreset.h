/*
 * Gathers text patterns, resource paths and colours as compile-time constants, with two helpers
 * that turn them into usable values. Format fills a pattern's placeholders, and HexToColor decodes
 * a colour text. The constants view string literals, so they stay valid for the whole run and need
 * no owner.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Math.h"

namespace DRUV_Data {

// Shared format patterns, resource path patterns ("{0}" is the resource name) and colours as
// hex texts.
class CommonPreset {
public:
    static constexpr std::string_view STR_SPACE = " ";
    // Takes two arguments in order: 3 and 10 give "3 / 10".
    static constexpr std::string_view STR_SLASH2 = "{0} / {1}";
    static constexpr std::string_view STR_COUNT = "x{0}";
    static constexpr std::string_view STR_EMPTY = "";
    static constexpr std::string_view STR_COMMA = ",";
    static constexpr std::string_view STR_HYPHEN = "-";
    static constexpr std::string_view STR_UNDERBAR = "_";
    static constexpr std::string_view STR_COLON = ":";
    static constexpr std::string_view STR_LINE = "\n";
    static constexpr std::string_view STR_AT = "@";
    static constexpr std::string_view STR_HASH = "#";
    // Adds the sign but does no scaling, so a ratio of 0.25 must be passed as 25 to read "25%".
    static constexpr std::string_view STR_PERCENT = "{0}%";

    // The path patterns carry no leading slash and no file extension; the name put in "{0}"
    // completes the path, so "Shop" gives "Prefabs/01_UI/Popup/Shop".
    static constexpr std::string_view PATH_POPUP = "Prefabs/01_UI/Popup/{0}";
    static constexpr std::string_view PATH_POPUP_InGame = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr std::string_view PATH_POPUP_OutGame = "Prefabs/01_UI/Popup/00_OutGame/{0}";
    // Same pattern as PATH_POPUP, so toasts and popups share one folder and their names must not
    // clash.
    static constexpr std::string_view PATH_Toast = "Prefabs/01_UI/Popup/{0}";
    static constexpr std::string_view PATH_UI_Contents = "Prefabs/01_UI/Popup/Contents/{0}";
    static constexpr std::string_view PATH_UI_UnitTemplates = "Prefabs/01_UI/Popup/Contents/Unit_Fabs/{0}";
    static constexpr std::string_view PATH_UI_StageTemplates = "Prefabs/01_UI/Popup/Contents/Stage_Fabs/{0}";
    static constexpr std::string_view PATH_Player = "Prefabs/03_Units/{0}";
    static constexpr std::string_view PATH_Player_Projectile = "Prefabs/03_Units/00_Projectile/{0}";
    static constexpr std::string_view PATH_Player_Skill = "Prefabs/03_Units/00_Skill/{0}";
    static constexpr std::string_view PATH_Player_Fx = "Prefabs/03_Units/00_Fx/{0}";
    static constexpr std::string_view PATH_Monster = "Prefabs/05_Monsters/{0}";
    static constexpr std::string_view PATH_Monster_Projectile = "Prefabs/05_Monsters/00_Projectile/{0}";
    static constexpr std::string_view PATH_Monster_Skill = "Prefabs/05_Monsters/00_Skill/{0}";
    static constexpr std::string_view PATH_Stage = "Prefabs/04_Stages/{0}";
    static constexpr std::string_view PATH_SFX = "Audio/Sfx/Field/{0}";
    static constexpr std::string_view PathAtlas = "SpriteAtlas/{0}";

    // An off-white of 239, 238, 229. HexToColor's fallback for malformed text is Color::White()
    // instead, so the two are not interchangeable.
    static constexpr std::string_view Default_COLOR_WHITE = "#EFEEE5";
    static constexpr std::string_view Default_COLOR_Gray_00 = "#999995";
    static constexpr std::string_view Default_COLOR_Gray_01 = "#717171";
    static constexpr std::string_view Default_COLOR_Gray_02 = "#4C4A4B";
    static constexpr std::string_view Default_COLOR_Dark_01 = "#292929";
    static constexpr std::string_view Default_COLOR_Dark_02 = "#1F1F1F";
    static constexpr std::string_view Default_COLOR_RED = "#9E5C60";
    static constexpr std::string_view Default_COLOR_GREEN = "#5F9E5C";
    // Repeats the value of Default_COLOR_WHITE, as Theme_COLOR_Dark repeats Default_COLOR_Dark_01.
    // They are separate constants, so changing one leaves its twin as it was.
    static constexpr std::string_view Theme_COLOR_WHITE = "#EFEEE5";
    static constexpr std::string_view Theme_COLOR_Dark = "#292929";
    // Equal to Hero_01, while DebuffColor equals Hero_10; a change meant for both uses has to be
    // made in both places.
    static constexpr std::string_view BuffColor = "#fe7a85";
    static constexpr std::string_view DebuffColor = "#415b50";

    // Written in lower case where the default colours use upper case. HexToColor reads both alike,
    // but a plain text comparison does not: MainDefault_12 and Default_COLOR_RED decode to the
    // same colour yet differ as strings.
    static constexpr std::string_view MainDefault_01 = "#a08e7c";
    static constexpr std::string_view MainDefault_02 = "#7b7368";
    static constexpr std::string_view MainDefault_03 = "#9a6b7e";
    static constexpr std::string_view MainDefault_04 = "#8a5c9a";
    static constexpr std::string_view MainDefault_05 = "#6d5c9e";
    static constexpr std::string_view MainDefault_06 = "#5c6e9e";
    static constexpr std::string_view MainDefault_07 = "#5d7f8c";
    static constexpr std::string_view MainDefault_08 = "#5e8a73";
    static constexpr std::string_view MainDefault_09 = "#7c8b5a";
    static constexpr std::string_view MainDefault_10 = "#a47c52";
    static constexpr std::string_view MainDefault_11 = "#b26e5d";
    static constexpr std::string_view MainDefault_12 = "#9e5c60";

    // Theme colours of the heroes with these string ids.
    static constexpr std::string_view Hero_01 = "#fe7a85";
    // Shares its value with Hero_08, so a hero cannot be told from the colour alone.
    static constexpr std::string_view Hero_02 = "#8ff8e2";
    static constexpr std::string_view Hero_03 = "#ffe88c";
    static constexpr std::string_view Hero_04 = "#905ea9";
    static constexpr std::string_view Hero_05 = "#8fd3ff";
    static constexpr std::string_view Hero_06 = "#e83b3b";
    static constexpr std::string_view Hero_07 = "#f9b654";
    static constexpr std::string_view Hero_08 = "#8ff8e2";
    static constexpr std::string_view Hero_09 = "#aad795";
    static constexpr std::string_view Hero_10 = "#415b50";
    static constexpr std::string_view Hero_11 = "#c9653d";

    // Colours of the soul types of these names.
    static constexpr std::string_view Offensive = "#9E5C60";
    // Close to MainDefault_06 but not equal: 93, 109, 159 here against 92, 110, 158 there.
    // Utility, Special and Health also sit within a step or so of a MainDefault colour, so do not
    // merge them as duplicates.
    static constexpr std::string_view Defensive = "#5D6D9F";
    static constexpr std::string_view Utility = "#6D5C9D";
    static constexpr std::string_view Special = "#9A6B7F";
    static constexpr std::string_view Health = "#5D8A72";
    static constexpr std::string_view Tempo = "#5D7F8C";

    // Composite formatting of the pattern ("{0}" takes the first argument).
    template <typename... Args>
    static std::string Format(std::string_view preset, const Args&... args) {
        // The pattern itself is not changed; each call returns a new string, for example "x3" for
        // STR_COUNT with 3.
        return engine::Format(preset, args...);
    }

    // "#" and 3, 4, 6 or 8 hex digits (the 4- and 8-digit forms carry alpha); anything else is
    // opaque white.
    static engine::Color HexToColor(std::string_view hex);
};

}  // namespace DRUV_Data
