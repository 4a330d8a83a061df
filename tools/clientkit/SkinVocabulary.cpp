/*
 * Lookup tables, and the functions that search them, for judging the words of a skin document:
 * which element names exist, which attributes each takes and what form each value has. Control
 * classes are linked through their base pointers, so an attribute query climbs from the class to
 * kControl, while the window and resource elements carry flat lists of their own. Names are
 * compared exactly, one entry after another, and a miss gives null or false rather than an error.
 * The pointers handed out lead into the constant tables, so callers must not free them.
 */
#include "tools/clientkit/SkinVocabulary.h"

namespace clientkit {

namespace {

using K = ValueKind;

// The root of the chain: its null base ends the climb in FindAttribute and AttributeNames. The
// other classes in kClasses all lead back here, so an attribute added to this list is accepted on
// every one of them.
const ControlClass kControl{L"Control",
                            nullptr,
                            {
                                {L"pos", K::Rect},
                                {L"relativepos", K::Rect},
                                {L"padding", K::Rect},
                                {L"bkcolor", K::Colour},
                                {L"bkcolor1", K::Colour},
                                {L"bkcolor2", K::Colour},
                                {L"bkcolor3", K::Colour},
                                {L"bordercolor", K::Colour},
                                {L"focusbordercolor", K::Colour},
                                {L"colorhsl", K::Bool},
                                // One number for all sides, or four.
                                {L"bordersize", K::Text},
                                {L"leftbordersize", K::Number},
                                {L"topbordersize", K::Number},
                                {L"rightbordersize", K::Number},
                                {L"bottombordersize", K::Number},
                                {L"borderstyle", K::Number},
                                {L"borderround", K::Size},
                                {L"bkimage", K::Image},
                                {L"width", K::Number},
                                {L"height", K::Number},
                                {L"minwidth", K::Number},
                                {L"minheight", K::Number},
                                {L"maxwidth", K::Number},
                                {L"maxheight", K::Number},
                                {L"name", K::Text},
                                {L"text", K::Text},
                                {L"tooltip", K::Text},
                                {L"userdata", K::Text},
                                {L"enabled", K::Bool},
                                {L"mouse", K::Bool},
                                {L"keyboard", K::Bool},
                                {L"visible", K::Bool},
                                {L"float", K::Bool},
                                {L"shortcut", K::Text},
                                {L"menu", K::Bool},
                                {L"virtualwnd", K::Text},
                            }};

// What is listed here reaches the two layouts but not labels or buttons, which branch off
// kControl: `inset` on a Button is nowhere on its chain, so FindAttribute gives null for it.
const ControlClass kContainer{L"Container",
                              &kControl,
                              {
                                  {L"inset", K::Rect},
                                  {L"mousechild", K::Bool},
                                  {L"vscrollbar", K::Bool},
                                  {L"vscrollbarstyle", K::Text},
                                  {L"hscrollbar", K::Bool},
                                  {L"hscrollbarstyle", K::Text},
                                  {L"childpadding", K::Number},
                              }};

const ControlClass kVerticalLayout{L"VerticalLayout",
                                   &kContainer,
                                   {
                                       {L"sepheight", K::Number},
                                       {L"sepimm", K::Bool},
                                   }};

// `sepimm` is entered in both layouts because they are siblings: neither is on the other's chain,
// so one entry would not serve both.
const ControlClass kHorizontalLayout{L"HorizontalLayout",
                                     &kContainer,
                                     {
                                         {L"sepwidth", K::Number},
                                         {L"sepimm", K::Bool},
                                     }};

// Button has this class as its base, so a kind changed here also changes how the same attribute of
// a button is judged.
const ControlClass kLabel{L"Label",
                          &kControl,
                          {
                              {L"align", K::Align},
                              {L"endellipsis", K::Bool},
                              {L"font", K::Number},
                              {L"textcolor", K::Colour},
                              {L"disabledtextcolor", K::Colour},
                              {L"textpadding", K::Rect},
                              {L"showhtml", K::Bool},
                              {L"enabledeffect", K::Bool},
                              {L"rhaa", K::Number},
                              {L"transshadow", K::Number},
                              {L"transtext", K::Number},
                              {L"transshadow1", K::Number},
                              {L"transtext1", K::Number},
                              {L"gradientangle", K::Number},
                              {L"enabledstroke", K::Bool},
                              {L"enabledshadow", K::Bool},
                              {L"transstroke", K::Number},
                              {L"gradientlength", K::Number},
                              {L"shadowoffset", K::Size},
                              {L"textcolor1", K::Colour},
                              {L"textshadowcolora", K::Colour},
                              {L"textshadowcolorb", K::Colour},
                              {L"strokecolor", K::Colour},
                          }};

// The pictures here are of kind Image, not Picture: the value is a whole image descriptor rather
// than a bare file name.
const ControlClass kButton{L"Button",
                           &kLabel,
                           {
                               {L"normalimage", K::Image},
                               {L"hotimage", K::Image},
                               {L"pushedimage", K::Image},
                               {L"focusedimage", K::Image},
                               {L"disabledimage", K::Image},
                               {L"foreimage", K::Image},
                               {L"hotforeimage", K::Image},
                               {L"hotbkcolor", K::Colour},
                               {L"hottextcolor", K::Colour},
                               {L"pushedtextcolor", K::Colour},
                               {L"focusedtextcolor", K::Colour},
                           }};

const ControlClass kActiveX{L"ActiveX",
                            &kControl,
                            {
                                {L"clsid", K::Text},
                                {L"modulename", K::Text},
                                {L"delaycreate", K::Bool},
                            }};

// The chain has three links, so AttributeNames gives homepage and autonavi first, then clsid,
// modulename and delaycreate, then the words of kControl.
const ControlClass kWebBrowser{L"WebBrowser",
                               &kActiveX,
                               {
                                   {L"homepage", K::Text},
                                   {L"autonavi", K::Bool},
                               }};

// A class must be entered here to be found by name; being the base of another class is not enough.
// The order is the one ControlClassNames returns.
const ControlClass* const kClasses[] = {&kControl, &kContainer, &kVerticalLayout, &kHorizontalLayout,
                                        &kLabel,   &kButton,    &kActiveX,        &kWebBrowser};

// The skin format's further classes, which this toolkit leaves to plug-ins.
const wchar_t* const kUnbuiltClasses[] = {
    L"Edit",
    L"List",
    L"Text",
    L"Combo",
    L"Option",
    L"Slider",
    L"Progress",
    L"RichEdit",
    L"CheckBox",
    L"ComboBox",
    L"DateTime",
    L"TreeView",
    L"TreeNode",
    L"TabLayout",
    L"ScrollBar",
    L"ListHeader",
    L"TileLayout",
    L"ChildLayout",
    L"ListHeaderItem",
    L"ListTextElement",
    L"ListLabelElement",
    L"ListContainerElement",
};

// A window has no base to climb to, so a control's word such as `bkcolor` is unknown on it unless
// listed here.
const std::vector<AttributeInfo> kWindow = {
    {L"size", K::Size},
    {L"sizebox", K::Rect},
    {L"caption", K::Rect},
    {L"roundcorner", K::Size},
    {L"mininfo", K::Size},
    {L"maxinfo", K::Size},
    {L"showdirty", K::Bool},
    {L"shadow", K::Bool},
    {L"shadowimage", K::Image},
    {L"shadowtopleft", K::Rect},
    {L"shadowtopright", K::Rect},
    {L"shadowbottomleft", K::Rect},
    {L"shadowbottomright", K::Rect},
    {L"alpha", K::Number},
    {L"bktrans", K::Bool},
    {L"disabledfontcolor", K::Colour},
    {L"defaultfontcolor", K::Colour},
    {L"linkfontcolor", K::Colour},
    {L"linkhoverfontcolor", K::Colour},
    {L"selectedcolor", K::Colour},
};
// `size` is a single number for a font but two numbers for a window, so an attribute has to be
// looked up in the list of its own element.
const std::vector<AttributeInfo> kFont = {
    {L"name", K::Text},      {L"size", K::Number}, {L"bold", K::Bool},
    {L"underline", K::Bool}, {L"italic", K::Bool}, {L"default", K::Bool},
};
// `name` is a picture file here, free text in kFont and a control class in kDefault. JudgeValue
// passes all three, so the kind is what tells a caller which further check the value needs.
const std::vector<AttributeInfo> kImage = {{L"name", K::Picture}, {L"restype", K::Text}, {L"mask", K::Colour}};
// `value` packs several name="value" pairs into one attribute, the form that SplitAttributeList
// takes apart.
const std::vector<AttributeInfo> kDefault = {{L"name", K::ClassName}, {L"value", K::AttributeList}};
const std::vector<AttributeInfo> kInclude = {{L"source", K::Document}, {L"count", K::Number}};

// Holds the list by pointer, so that FindResourceElement can hand out the table itself and use
// null for an unknown name.
struct ResourceElement
{
    const wchar_t* name;
    const std::vector<AttributeInfo>* attributes;
};
// None of these names is also a control class, so an element name matches at most one of the two
// tables.
const ResourceElement kResourceElements[] = {
    {L"Window", &kWindow}, {L"Font", &kFont}, {L"Image", &kImage}, {L"Default", &kDefault}, {L"Include", &kInclude},
};

} // namespace

// Null does not tell a misspelt name from one the format knows: `Edit` gives null here and true
// from IsUnbuiltClass, while a name in neither table gives null and false.
const ControlClass* FindControlClass(const std::wstring& name)
{
    for (const ControlClass* control : kClasses) {
        if (name == control->name) return control;
    }
    return nullptr;
}

std::vector<std::wstring> ControlClassNames()
{
    std::vector<std::wstring> names;
    for (const ControlClass* control : kClasses) names.push_back(control->name);
    return names;
}

// The list shares no name with kClasses. A class that gains a table of its own must leave this
// list, or it would count as both built and unbuilt.
bool IsUnbuiltClass(const std::wstring& name)
{
    for (const wchar_t* unbuilt : kUnbuiltClasses) {
        if (name == unbuilt) return true;
    }
    return false;
}

// For `bkcolor` on a Button, the lists of Button and Label miss and that of Control answers with
// kind Colour. If a class repeated a word of its base, the entry nearest the class would win and
// could give it another kind.
const AttributeInfo* FindAttribute(const ControlClass& control, const std::wstring& name)
{
    for (const ControlClass* c = &control; c; c = c->base) {
        if (const AttributeInfo* attribute = FindIn(c->attributes, name)) return attribute;
    }
    return nullptr;
}

// Follows the same climb as FindAttribute, so the names returned are the ones it would find.
// Nothing removes duplicates: a word repeated along a chain would appear twice.
std::vector<std::wstring> AttributeNames(const ControlClass& control)
{
    std::vector<std::wstring> names;
    for (const ControlClass* c = &control; c; c = c->base) {
        for (const AttributeInfo& attribute : c->attributes) names.push_back(attribute.name);
    }
    return names;
}

// Returns the whole list rather than one attribute, so a caller goes on with FindIn for a single
// word or NamesOf for all of them.
const std::vector<AttributeInfo>* FindResourceElement(const std::wstring& name)
{
    for (const ResourceElement& element : kResourceElements) {
        if (name == element.name) return element.attributes;
    }
    return nullptr;
}

std::vector<std::wstring> ResourceElementNames()
{
    std::vector<std::wstring> names;
    for (const ResourceElement& element : kResourceElements) names.push_back(element.name);
    return names;
}

// The result points into the vector passed in, so it is valid only as long as that vector lives
// and is not changed.
const AttributeInfo* FindIn(const std::vector<AttributeInfo>& attributes, const std::wstring& name)
{
    for (const AttributeInfo& attribute : attributes) {
        if (name == attribute.name) return &attribute;
    }
    return nullptr;
}

std::vector<std::wstring> NamesOf(const std::vector<AttributeInfo>& attributes)
{
    std::vector<std::wstring> names;
    for (const AttributeInfo& attribute : attributes) names.push_back(attribute.name);
    return names;
}

const std::vector<std::wstring>& ImageDescriptorKeys()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const std::vector<std::wstring> keys = {L"file", L"res",  L"restype", L"dest",   L"source", L"corner",
                                                   L"mask", L"fade", L"hole",    L"xtiled", L"ytiled"};
    return keys;
}

} // namespace clientkit
