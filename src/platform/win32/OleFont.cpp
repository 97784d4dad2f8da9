/*
 * Holds one reference to a system font object and passes property reads and writes through its
 * Invoke. GetProperty converts the answered VARIANT with FromSystem; PutProperty builds one with
 * ToSystem. In both, a VariantHolder owns the VARIANT, so a string in it is freed even when a
 * conversion or a refusal throws.
 */
#include "platform/win32/OleFont.h"

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>
#include <stdexcept>
#include <string>

namespace tesmora::platform {
namespace {

// Owns one VARIANT for the length of a call.
class VariantHolder {
public:
    // Initialising marks the value as empty, so the destructor can clear it even if nothing was
    // ever stored.
    VariantHolder() { ::VariantInit(&value); }
    ~VariantHolder() { ::VariantClear(&value); }
    VariantHolder(const VariantHolder&) = delete;
    VariantHolder& operator=(const VariantHolder&) = delete;
    ::VARIANT value;
};

// Builds the exception for the caller to throw. The HRESULT is printed as unsigned decimal:
// 0x80020003 reads as 2147614723.
std::runtime_error Refused(const char* what, DISPID id, HRESULT result) {
    return std::runtime_error(std::string("the OLE font refused to ") + what + " property " +
                              std::to_string(id) + " (HRESULT " +
                              std::to_string(static_cast<unsigned long>(result)) + ")");
}

Variant FromSystem(const ::VARIANT& value) {
    switch (value.vt) {
    case VT_BOOL:
        // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
        return value.boolVal != VARIANT_FALSE;
    case VT_UI1:
        return BYTE{value.bVal};
    case VT_I2:
        return SHORT{value.iVal};
    case VT_I4:
        return LONG{value.lVal};
    case VT_R8:
        return value.dblVal;
    case VT_CY:
        return CY{value.cyVal.int64};
    case VT_BSTR: {
        const auto* text = reinterpret_cast<const char16_t*>(value.bstrVal);
        // A null BSTR is a valid empty string. SysStringLen reads the stored length, so embedded
        // NULs survive, and the copy leaves the BSTR to the holder.
        return std::u16string(text, text == nullptr ? 0 : ::SysStringLen(value.bstrVal));
    }
    default:
        throw std::runtime_error("the OLE font answered a value of an unknown kind");
    }
}

// Fills the empty `out` with `value`, which `out` then owns.
void ToSystem(const Variant& value, ::VARIANT& out) {
    struct Visitor {
        ::VARIANT& out;
        void operator()(bool v) const {
            out.vt = VT_BOOL;
            out.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
        }
        void operator()(BYTE v) const {
            out.vt = VT_UI1;
            out.bVal = v;
        }
        void operator()(SHORT v) const {
            out.vt = VT_I2;
            out.iVal = v;
        }
        void operator()(LONG v) const {
            out.vt = VT_I4;
            out.lVal = v;
        }
        void operator()(double v) const {
            out.vt = VT_R8;
            out.dblVal = v;
        }
        void operator()(CY v) const {
            out.vt = VT_CY;
            out.cyVal.int64 = v.int64;
        }
        void operator()(const std::u16string& v) const {
            // The whole text, NULs included: the font decides what it keeps.
            ::BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(v.data()),
                                              static_cast<UINT>(v.size()));
            // The type is set only after the allocation has succeeded. A throw here leaves the
            // VARIANT empty, so clearing it does not free an invalid pointer.
            if (text == nullptr) {
                throw std::bad_alloc();
            }
            out.vt = VT_BSTR;
            out.bstrVal = text;
        }
    };
    std::visit(Visitor{out}, value);
}

} // namespace

OleFont::OleFont(std::u16string_view name, CY size) {
    // The description takes a writable, NUL-terminated wide string, so the name is copied unit by
    // unit. The copy must live until the font has been created.
    std::wstring face(name.begin(), name.end());
    ::FONTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.lpstrName = face.data();
    // A CY counts ten-thousandths, so 10 points is an int64 of 100000.
    description.cySize.int64 = size.int64;
    description.sWeight = FW_NORMAL;
    description.sCharset = DEFAULT_CHARSET;
    void* font = nullptr;
    const HRESULT result = ::OleCreateFontIndirect(&description, IID_IDispatch, &font);
    // Throwing here means the destructor does not run, so font_ is set in every object that gets
    // built and can be released without a null check.
    if (FAILED(result) || font == nullptr) {
        throw std::runtime_error("the system made no OLE font");
    }
    font_ = static_cast<::IDispatch*>(font);
}

OleFont::~OleFont() {
    font_->Release();
}

Variant OleFont::GetProperty(DISPID id) {
    ::DISPPARAMS none{nullptr, nullptr, 0, 0};
    VariantHolder result;
    const HRESULT status = font_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                         &none, &result.value, nullptr, nullptr);
    if (FAILED(status)) {
        throw Refused("read", id, status);
    }
    return FromSystem(result.value);
}

void OleFont::PutProperty(DISPID id, const Variant& value) {
    // The caller of Invoke keeps ownership of its arguments, so the holder frees the string after
    // the call.
    VariantHolder argument;
    ToSystem(value, argument.value);
    ::DISPID named = DISPID_PROPERTYPUT;
    ::DISPPARAMS parameters{&argument.value, &named, 1, 1};
    // Invoke requires the new value of a property put to be a named argument with the id
    // DISPID_PROPERTYPUT, hence one argument and one name.
    const HRESULT status = font_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                         &parameters, nullptr, nullptr, nullptr);
    if (FAILED(status)) {
        throw Refused("write", id, status);
    }
}

} // namespace tesmora::platform
