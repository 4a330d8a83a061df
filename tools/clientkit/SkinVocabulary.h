#pragma once
// The words a skin document may use: the control classes the toolkit
// builds, the attributes each class reads (its own and its base classes'),
// the window attributes and the resource elements, each attribute with the
// form of value it takes. Names compare exactly, as the toolkit compares
// them.
#include <string>
#include <vector>

namespace clientkit {

enum class ValueKind {
    Text,
    Bool,     // "true" or "false"
    Number,   // a decimal integer
    Size,     // two numbers
    Rect,     // four numbers
    Colour,   // 0xAARRGGBB in hexadecimal, "#" allowed before it
    Image,    // an image descriptor
    Align,    // words among left, center, right, top, vcenter, bottom
    Picture,  // a picture's file name
    Document, // a skin document's file name
    ClassName,
    AttributeList
};

struct AttributeInfo
{
    const wchar_t* name;
    ValueKind kind;
};

struct ControlClass
{
    const wchar_t* name;      // the element name, as in <Button>
    const ControlClass* base; // the class it passes unknown attributes to
    std::vector<AttributeInfo> attributes;
};

// The classes the skin builder creates, or null for any other name.
const ControlClass* FindControlClass(const std::wstring& name);
std::vector<std::wstring> ControlClassNames();

// Class names the skin format knows but this toolkit does not build.
bool IsUnbuiltClass(const std::wstring& name);

// The attribute as the class or one of its bases reads it, or null.
const AttributeInfo* FindAttribute(const ControlClass& control, const std::wstring& name);
// Every attribute the class reads, its own first.
std::vector<std::wstring> AttributeNames(const ControlClass& control);

// Elements that are not controls: the root "Window" and the resource
// elements "Font", "Image", "Default" and "Include". Null for other names.
const std::vector<AttributeInfo>* FindResourceElement(const std::wstring& name);
std::vector<std::wstring> ResourceElementNames();

const AttributeInfo* FindIn(const std::vector<AttributeInfo>& attributes, const std::wstring& name);
std::vector<std::wstring> NamesOf(const std::vector<AttributeInfo>& attributes);

// The keys of an image descriptor.
const std::vector<std::wstring>& ImageDescriptorKeys();

} // namespace clientkit
