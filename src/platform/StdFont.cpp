/*
 * Keeps a font description in plain fields that are reached by dispatch id. Reads hand a field
 * back as a variant; writes run the incoming variant through a converter first and assign only its
 * result, so a conversion that throws leaves the font as it was. Bold has no field of its own:
 * both directions go through the weight.
 */
#include "platform/StdFont.h"

#include "platform/ColorFontRecords.h"
#include "platform/VariantConvert.h"

#include <stdexcept>
#include <string>

namespace tesmora::platform {
namespace {

[[noreturn]] void UnknownProperty(DISPID id) {
    throw std::runtime_error("the font has no property with dispatch id " + std::to_string(id));
}

} // namespace

Variant StdFont::GetProperty(DISPID id) {
    switch (id) {
    case DISPID_FONT_NAME:
        return name_;
    case DISPID_FONT_SIZE:
        return size_;
    case DISPID_FONT_BOLD:
        // Semi-bold and heavier read as bold, so that a weight set on its own
        // still answers the question the way a reader expects.
        return weight_ >= FW_SEMIBOLD;
    case DISPID_FONT_ITALIC:
        return italic_;
    case DISPID_FONT_UNDER:
        return underline_;
    case DISPID_FONT_STRIKE:
        return strikethrough_;
    case DISPID_FONT_WEIGHT:
        return weight_;
    case DISPID_FONT_CHARSET:
        return charset_;
    default:
        UnknownProperty(id);
    }
}

void StdFont::PutProperty(DISPID id, const Variant& value) {
    switch (id) {
    case DISPID_FONT_NAME: {
        const std::u16string text = VariantToText(value);
        // Without a NUL, find gives npos and substr keeps the whole text.
        name_ = text.substr(0, text.find(u'\0'));
        return;
    }
    case DISPID_FONT_SIZE:
        size_ = VariantToCurrency(value);
        return;
    case DISPID_FONT_BOLD:
        // Replaces the weight outright: a font of weight 900 drops to FW_BOLD even when true is
        // written.
        weight_ = static_cast<SHORT>(VariantToBool(value) ? FW_BOLD : FW_NORMAL);
        return;
    case DISPID_FONT_ITALIC:
        italic_ = VariantToBool(value);
        return;
    case DISPID_FONT_UNDER:
        underline_ = VariantToBool(value);
        return;
    case DISPID_FONT_STRIKE:
        strikethrough_ = VariantToBool(value);
        return;
    case DISPID_FONT_WEIGHT:
        weight_ = VariantToShort(value);
        return;
    case DISPID_FONT_CHARSET:
        charset_ = VariantToShort(value);
        return;
    default:
        UnknownProperty(id);
    }
}

} // namespace tesmora::platform
