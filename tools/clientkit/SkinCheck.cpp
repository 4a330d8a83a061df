/*
 * Checks the documents of a skin folder and the pictures they name, and reports what it finds to
 * the shared Problems object. Run works through a growing list of documents: elements lead to
 * attributes, attributes to values, and a value can add another document to the list or record the
 * use of a picture. Pictures are decoded only after the last document, once for each name, and
 * then every recorded use is held against the decoded size and colours. The files found on the way
 * gather in m_members, and LoginPicture has an answer only once Run has finished.
 */
#include "tools/clientkit/SkinCheck.h"

#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/ValueForms.h"
#include "ui/render/ImageDescriptor.h"
#include "ui/render/StbImage.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <set>

namespace clientkit {

namespace {

// The controls the client finds by name: without a required one a window
// loses what it is for; without another one it loses a button or a label.
struct NamedControl
{
    // Compared exactly, case included, with the name under which Run lists the document, so it
    // must be spelled as in kSkinDocuments.
    const wchar_t* document;
    const wchar_t* name;
    bool required;
    // Put after a comma behind "no control is named ...", so it has to read as a noun phrase.
    const wchar_t* role;
};
const NamedControl kNamedControls[] = {
    {L"login.xml", L"closebtn", true, L"the login window's close button"},
    {L"login.xml", L"minbtn", false, L"the login window's minimise button"},
    {L"loginWebWnd.xml", L"WebBrowser", true, L"the browser that shows the login page"},
    {L"playGameWindow.xml", L"WebBrowser", true, L"the browser that plays the game"},
    {L"playGameWindow.xml", L"closebtn", false, L"the game window's close button"},
    {L"playGameWindow.xml", L"minbtn", false, L"the game window's minimise button"},
    {L"playGameWindow.xml", L"maxbtn", false, L"the game window's maximise button"},
    {L"playGameWindow.xml", L"restorebtn", false, L"the game window's restore button"},
    {L"playGameWindow.xml", L"refreshbtn", false, L"the game window's refresh button"},
    {L"playGameWindow.xml", L"kefubtn", false, L"the game window's customer-service button"},
    {L"playGameWindow.xml", L"titelLabel", false, L"the game window's title"},
    {L"playGameWindow.xml", L"logo", false, L"the game window's logo"},
};

// Kept in lower case, because IsSkinFile lowers the file name before it compares the endings.
const wchar_t* const kSkinFileExtensions[] = {L".png", L".jpg", L".jpeg", L".bmp", L".gif", L".tga", L".xml"};

// CheckDocument's message states this limit in words as 4 MiB, so the two have to change together.
constexpr unsigned long kMaxDocumentBytes = Veneer::CMarkup::MAX_FILE_SIZE;
// A pixel this close to the mask colour in every channel, beside a masked
// pixel, is an anti-aliased edge: it stays and shows as a coloured fringe.
constexpr int kFringeDistance = 128;

// True only for four zeros, which is how a rectangle that was not given looks. A rectangle such as
// 5,5,5,5 is not empty in this sense, and CheckPictureUse reports it as a faulty source.
bool IsEmpty(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

std::wstring Hex(DWORD value)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08X", static_cast<unsigned>(value));
    return text;
}

// The colon rules out drive-relative names such as C:a.png, which hold no slash. An empty name
// passes, so a caller that cares has to test for it first, as CheckValue does for documents.
bool IsFlatName(const std::wstring& name)
{
    return name.find_first_of(L"\\/:") == std::wstring::npos && name != L"." && name != L"..";
}

// Follows the base links, so a layout counts as a container when Container stands anywhere among
// its ancestors. A null control gives false.
bool IsContainer(const ControlClass* control)
{
    for (; control; control = control->base) {
        if (std::wstring(control->name) == L"Container") return true;
    }
    return false;
}

} // namespace

bool IsSkinFile(const std::wstring& name)
{
    const std::wstring lower = LowerCase(name);
    for (const wchar_t* extension : kSkinFileExtensions) {
        const std::wstring end = extension;
        // The name must be longer than the ending: a file called just .png is not a skin file,
        // while A.PNG is one.
        if (lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0) return true;
    }
    return false;
}

SkinCheck::SkinCheck(const std::wstring& folder, const std::vector<std::wstring>& files, Problems& problems)
    : m_folder(folder),
      m_files(files),
      m_problems(problems)
{}

void SkinCheck::Run()
{
    for (const wchar_t* document : kSkinDocuments) m_documents.push_back(document);
    // Documents named by Include join the list as they are found.
    for (size_t i = 0; i < m_documents.size(); ++i) {
        // A copy, not a reference: checking the document can append to m_documents, and the
        // growing vector may move its strings. The loop goes by index for the same reason.
        const std::wstring file = m_documents[i];
        // The first three entries are the fixed documents and later ones came from an Include.
        // Only the fixed ones are reported when missing, must have a Window root and must hold the
        // named controls.
        CheckDocument(file, i >= 3);
    }
    // Waits until the list of documents is exhausted, since an included document can still add
    // uses of pictures.
    CheckPictures();
    // m_loginRead holds this back when the login document is missing or does not parse; that has
    // its own error, and a second message about the picture would mislead.
    if (m_loginRead && m_loginPictureUse < 0) {
        m_problems.Warning(kSkinDocuments[0], Place(), L"the login window has no picture (no bkimage)",
                           L"give its layout bkimage=\"file='loginBg.png'\"");
    }
}

// An included document that is missing has been reported where it is named.
void SkinCheck::CheckDocument(const std::wstring& file, bool included)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileNamed(m_folder, m_files, file, bytes)) {
        if (!included) {
            m_problems.Error(file, Place(), L"the skin document is missing",
                             L"start from the client's own with `clientkit init`");
        }
        return;
    }
    // Recorded under the folder's own spelling and before the size and markup tests, so a document
    // that fails those still counts among the members.
    m_members.push_back(FindIgnoringCase(m_files, file));
    if (bytes.size() > kMaxDocumentBytes) {
        m_problems.Error(file, Place(), L"the document is larger than the 4 MiB the client reads", L"make it smaller");
        return;
    }
    MarkupFile document;
    if (!document.Load(bytes)) {
        m_problems.Error(file, document.ErrorPlace(),
                         L"the skin document does not parse (" + document.ErrorMessage() +
                             L"), so the client stops with \"\u52A0\u8F7D\u8D44\u6E90\u6587\u4EF6\u5931\u8D25\"",
                         L"correct the markup here");
        return;
    }
    const std::vector<MarkupElement>& elements = document.Elements();
    if (elements.empty()) {
        m_problems.Error(file, Place(), L"the skin document holds no element", L"give it a <Window> root");
        return;
    }
    // Set only once the markup has parsed and holds an element, which is what the missing-picture
    // warning in Run relies on.
    if (file == kSkinDocuments[0]) m_loginRead = true;
    const MarkupElement& root = elements[0];
    if (root.name == L"Window") {
        // The result is dereferenced directly, so FindResourceElement has to know Window, and
        // likewise the Font, Image, Default and Include that CheckElement looks up.
        CheckResourceElement(file, root, *FindResourceElement(L"Window"));
    } else if (!included) {
        m_problems.Warning(file, root.place,
                           L"the root element is " + Quoted(root.name) +
                               L", not `Window`, so its attributes do not reach the window",
                           L"name it Window");
    }
    // A second element without a parent marks the end of what counts. One warning covers it and
    // everything behind it, and the walk further down stops at the same element.
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].parent < 0) {
            m_problems.Warning(file, elements[i].place, L"elements after the root element are ignored",
                               L"move them inside the root element");
            break;
        }
    }

    // Both lists run parallel to the elements. The walk relies on a parent standing before its
    // children, so that the parent's entry is settled when a child reads it. The root keeps a null
    // class and is not skipped; apart from it, an element that is not skipped has its class set.
    std::vector<const ControlClass*> classes(elements.size(), nullptr);
    std::vector<bool> skipped(elements.size(), false);
    // Holds the controls that were accepted, by name. Elements that are left out do not enter it,
    // so a name inside a skipped branch does not satisfy the list of named controls.
    std::map<std::wstring, const ControlClass*> named;
    bool rootControlSeen = false;
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].parent < 0) break;
        CheckElement(file, document, i, classes, skipped, rootControlSeen, named);
    }

    // The named controls are looked for in the fixed documents alone; an included document may
    // hold whatever part it likes.
    if (included) return;
    for (const NamedControl& wanted : kNamedControls) {
        if (file != wanted.document) continue;
        const auto found = named.find(wanted.name);
        if (found == named.end()) {
            const std::wstring what = L"no control is named " + Quoted(wanted.name) + L", " + wanted.role;
            const std::wstring fix = L"give the control name=\"" + std::wstring(wanted.name) + L"\"";
            if (wanted.required) m_problems.Error(file, Place(), what, fix);
            else m_problems.Warning(file, Place(), what, fix);
        } else if (std::wstring(wanted.name) == L"WebBrowser" && found->second != FindControlClass(L"WebBrowser")) {
            // The classes are compared by the address of their entry, so even a class derived from
            // WebBrowser would be reported here.
            m_problems.Error(file, Place(),
                             L"the control named `WebBrowser` is a " + std::wstring(found->second->name) +
                                 L", but the client takes it for the browser",
                             L"make it a <WebBrowser> element");
        }
    }
}

// Decides whether one element becomes a control and leaves the answer in classes, skipped,
// rootControlSeen and named for the elements after it. The element must have a parent:
// CheckDocument stops at the first one without, because the cast of -1 to size_t would index far
// outside the lists.
void SkinCheck::CheckElement(const std::wstring& file, const MarkupFile& document, size_t index,
                             std::vector<const ControlClass*>& classes, std::vector<bool>& skipped,
                             bool& rootControlSeen, std::map<std::wstring, const ControlClass*>& named)
{
    const std::vector<MarkupElement>& elements = document.Elements();
    const MarkupElement& element = elements[index];
    const size_t parent = static_cast<size_t>(element.parent);
    const bool underRoot = parent == 0;
    // Whatever lies below a skipped element is skipped in silence, so a whole branch costs one
    // message, given at its top.
    if (skipped[parent]) {
        skipped[index] = true;
        return;
    }
    // Set in advance, so that every early return below leaves the element marked and its children
    // ignored. Only the end of the method takes the mark back.
    skipped[index] = true; // until it turns out to be a control
    if (element.name == L"Font" || element.name == L"Image" || element.name == L"Default") {
        if (!underRoot) {
            m_problems.Warning(file, element.place,
                               Quoted(element.name) + L" takes effect only directly inside the root element",
                               L"move it there");
            return;
        }
        CheckResourceElement(file, element, *FindResourceElement(element.name));
        return;
    }
    // Taken at whatever depth it stands, unlike the three elements above. The check of its source
    // is also what puts the named document on Run's list.
    if (element.name == L"Include") {
        CheckResourceElement(file, element, *FindResourceElement(element.name));
        return;
    }
    const ControlClass* control = FindControlClass(element.name);
    if (!control) {
        // A class that is known but not built gets its own message, since correcting the spelling
        // would not help there.
        if (IsUnbuiltClass(element.name)) {
            m_problems.Error(file, element.place,
                             Quoted(element.name) + L" is not a control this client builds: it is left out with "
                                                    L"everything inside it",
                             L"use Container, VerticalLayout, HorizontalLayout, Label, Button, Control or "
                             L"WebBrowser");
        } else {
            // The resource elements take part in the guess, because a misspelt Font or Include
            // also ends up here and not only a misspelt control.
            std::vector<std::wstring> names = ControlClassNames();
            for (const std::wstring& name : ResourceElementNames()) names.push_back(name);
            const std::wstring guess = DidYouMean(element.name, names);
            m_problems.Error(file, element.place,
                             L"unknown element " + Quoted(element.name) +
                                 L": the client leaves it out with everything inside it",
                             guess.empty() ? L"the controls are Container, VerticalLayout, HorizontalLayout, "
                                             L"Label, Button, Control and WebBrowser"
                                           : guess);
        }
        return;
    }
    if (!underRoot && !IsContainer(classes[parent])) {
        const MarkupElement& holder = elements[parent];
        if (holder.children.front() == static_cast<int>(index)) {
            m_problems.Error(file, element.place,
                             Quoted(holder.name) + L" cannot hold controls: " + Quoted(element.name) +
                                 L" and everything after it inside " + Quoted(holder.name) + L" are left out",
                             L"put them into a layout beside it");
        }
        // Marks the holder and not just this element. When a Label holds two Buttons, the first
        // one sets the mark, and the second finds its parent skipped and returns at the top
        // without a message of its own. The Label itself stays accepted, with its class and name.
        skipped[parent] = true;
        return;
    }
    if (underRoot) {
        if (rootControlSeen) {
            m_problems.Warning(file, element.place,
                               L"only the first control inside the root element is shown; this one is built and "
                               L"never shown",
                               L"put it inside the first control");
        }
        // A second control under the root is warned about but goes on to the checks below, as do
        // its children, because it is still built.
        rootControlSeen = true;
    }
    skipped[index] = false;
    classes[index] = control;
    CheckControlAttributes(file, element, *control);
    // emplace keeps the entry that is already there, so of two controls with the same name the
    // first one in the document is the one judged later.
    if (const MarkupAttribute* name = element.Find(L"name")) named.emplace(name->value, control);
}

void SkinCheck::CheckResourceElement(const std::wstring& file, const MarkupElement& element,
                                     const std::vector<AttributeInfo>& vocabulary)
{
    // A Default's list of attributes can be judged only when its class is known, and the class may
    // be written after the list. The loop therefore just notes the class, and the list waits until
    // all attributes have been seen.
    const ControlClass* defaultsFor = nullptr;
    for (const MarkupAttribute& attribute : element.attributes) {
        const AttributeInfo* info = FindIn(vocabulary, attribute.name);
        if (!info) {
            const std::wstring guess = DidYouMean(attribute.name, NamesOf(vocabulary));
            m_problems.Error(file, attribute.namePlace,
                             Quoted(attribute.name) + L" is not an attribute of " + element.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        if (info->kind == ValueKind::ClassName) {
            defaultsFor = FindControlClass(attribute.value);
            if (!defaultsFor) {
                const std::wstring guess = DidYouMean(attribute.value, ControlClassNames());
                m_problems.Error(file, attribute.valuePlace,
                                 Quoted(attribute.value) + L" is not a control class, so these defaults reach no "
                                                           L"control",
                                 guess.empty() ? L"name a control class such as Button" : guess);
            }
            continue;
        }
        if (info->kind == ValueKind::AttributeList) continue;
        CheckValue(file, element.name, *info, attribute.value, attribute.valuePlace);
    }
    // With an unknown class there is nothing to judge the list against; the error about the class
    // has already been given in the loop.
    if (element.name == L"Default" && defaultsFor) {
        const MarkupAttribute* list = element.Find(L"value");
        if (list) CheckAttributeList(file, *defaultsFor, list->value, list->valuePlace);
    }
    if (element.name == L"Image") {
        const MarkupAttribute* name = element.Find(L"name");
        const MarkupAttribute* mask = element.Find(L"mask");
        const MarkupAttribute* type = element.Find(L"restype");
        // A restype that is not empty means the name refers to an executable's resource, so no
        // file of that name is expected in the folder.
        if (name && !name->value.empty() && (!type || type->value.empty())) {
            PictureUse use;
            use.document = file;
            use.place = name->valuePlace;
            use.name = name->value;
            if (mask) {
                const wchar_t* digits = mask->value.c_str();
                if (*digits == L'#') ++digits;
                // Reads up to the first character that is not a hexadecimal digit; without digits
                // the result is 0, which CheckPictures takes as no mask. #FFFF00FF gives
                // 0xFFFF00FF, while FF00FF gives 0x00FF00FF with an alpha of zero.
                use.mask = static_cast<DWORD>(std::wcstoul(digits, nullptr, 16));
            }
            AddPictureUse(use);
        }
    }
    if (element.name == L"Include") {
        const MarkupAttribute* source = element.Find(L"source");
        // Only an absent or empty source is handled here, since CheckValue passes an empty one
        // without a word. One that names something has been judged in the loop above.
        if (!source || source->value.empty()) {
            m_problems.Warning(file, element.place, L"the Include names no source, so it adds nothing",
                               L"give source=\"document.xml\"");
        }
    }
}

void SkinCheck::CheckControlAttributes(const std::wstring& file, const MarkupElement& element,
                                       const ControlClass& control)
{
    for (const MarkupAttribute& attribute : element.attributes) {
        const AttributeInfo* info = FindAttribute(control, attribute.name);
        if (!info) {
            const std::wstring guess = DidYouMean(attribute.name, AttributeNames(control));
            m_problems.Error(file, attribute.namePlace,
                             Quoted(attribute.name) + L" is not an attribute of " + control.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        // The number of uses before the value is read is the index of the first use the value
        // adds. With 4 uses recorded and a bkimage that adds two, they land at 4 and 5 and the
        // login picture is 4. A bkimage that adds none leaves the size unchanged, and the search
        // goes on with the next.
        const size_t uses = m_uses.size();
        CheckValue(file, control.name, *info, attribute.value, attribute.valuePlace);
        // The login window's face is the first background picture of its document.
        if (attribute.name == L"bkimage" && file == kSkinDocuments[0] && m_loginPictureUse < 0 &&
            m_uses.size() > uses) {
            m_loginPictureUse = static_cast<int>(uses);
        }
    }
}

void SkinCheck::CheckValue(const std::wstring& file, const std::wstring& owner, const AttributeInfo& info,
                           const std::wstring& value, Place place)
{
    // Pictures and documents are handled here because they concern the folder or the checker's own
    // lists; the remaining kinds depend on the text alone and go to JudgeValue.
    switch (info.kind) {
    case ValueKind::Image:
        CheckDescriptor(file, value, place);
        return;
    // Judges only the form of the name, not whether such a file exists.
    case ValueKind::Picture:
        if (!IsFlatName(value)) {
            m_problems.Error(file, place, Quoted(value) + L" lies in a subfolder; the folder is flat",
                             L"keep the picture beside the documents and name it by its file name");
        }
        return;
    case ValueKind::Document: {
        if (value.empty()) return;
        if (!IsFlatName(value)) {
            m_problems.Error(file, place, Quoted(value) + L" lies in a subfolder; the folder is flat",
                             L"keep the document beside the others and name it by its file name");
            return;
        }
        const std::wstring found = FindIgnoringCase(m_files, value);
        if (found.empty()) {
            const std::wstring guess = DidYouMean(value, m_files);
            m_problems.Error(file, place, Quoted(value) + L" is not in the folder",
                             guess.empty() ? L"add the document" : guess);
            return;
        }
        // Comparing without regard to case lists each file once, and this is what lets Run's loop
        // end: when login.xml includes common.xml and that includes Login.xml again, nothing is
        // added the second time.
        if (std::find_if(m_documents.begin(), m_documents.end(), [&](const std::wstring& known) {
                return LowerCase(known) == LowerCase(found);
            }) == m_documents.end()) {
            m_documents.push_back(found);
        }
        return;
    }
    default:
        break;
    }
    const ValueVerdict verdict = JudgeValue(info.kind, value);
    const std::wstring what = owner + L" " + Quoted(info.name) + L": " + verdict.what;
    if (verdict.error) m_problems.Error(file, place, what, verdict.fix);
    if (verdict.warning) m_problems.Warning(file, place, what, verdict.fix);
}

void SkinCheck::CheckAttributeList(const std::wstring& file, const ControlClass& control, const std::wstring& list,
                                   Place place)
{
    std::vector<ListedAttribute> pairs;
    std::wstring why;
    // A list that breaks off is reported, and the pairs gathered up to that point are still judged
    // below.
    if (!SplitAttributeList(list, pairs, why)) {
        m_problems.Error(file, place, L"the attribute list " + why + L"; the rest is ignored",
                         L"write name=\"value\" pairs separated by one blank");
    }
    for (const ListedAttribute& pair : pairs) {
        const AttributeInfo* info = FindAttribute(control, pair.name);
        if (!info) {
            const std::wstring guess = DidYouMean(pair.name, AttributeNames(control));
            m_problems.Error(file, place,
                             Quoted(pair.name) + L" is not an attribute of " + control.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        // Findings inside the list are placed at the list as a whole, not at the single pair.
        CheckValue(file, control.name, *info, pair.value, place);
    }
}

// Image descriptors are read quietly by the toolkit: a malformed pair ends
// the reading. Here every pair is read as the toolkit reads it, and the
// first that would end it early is named.
void SkinCheck::CheckDescriptor(const std::wstring& file, const std::wstring& value, Place place)
{
    // Tabs and line breaks count as blanks, being codes below 32, but a null character does not.
    const auto blank = [](wchar_t c) { return c >= 1 && c <= 32; };
    size_t at = 0;
    bool first = true;
    while (true) {
        while (at < value.size() && blank(value[at])) ++at;
        if (at >= value.size()) break;
        const size_t keyStart = at;
        while (at < value.size() && value[at] != L'=' && !blank(value[at])) ++at;
        const std::wstring key = value.substr(keyStart, at - keyStart);
        while (at < value.size() && blank(value[at])) ++at;
        // With bg.png the key runs to the end of the text while first is still true, so it passes
        // as a bare name. In file='a.png' corner the word corner arrives here with first already
        // false and is reported.
        if (at >= value.size() || value[at] != L'=') {
            // A text without any key is a bare picture name.
            if (!first) {
                m_problems.Error(file, Within(place, value, keyStart),
                                 Quoted(key) + L" has no `=`: the picture is read up to here", L"write key='value'");
            }
            break;
        }
        ++at;
        while (at < value.size() && blank(value[at])) ++at;
        // For file=a.png the position is now 5, the letter a, and the error points there. If the
        // text ends right after the equals sign, the position is the end of the text.
        if (at >= value.size() || value[at] != L'\'') {
            m_problems.Error(file, Within(place, value, at),
                             L"the value of " + Quoted(key) +
                                 L" is not in apostrophes, so the picture is read "
                                 L"up to here",
                             L"write " + key + L"='...'");
            break;
        }
        const size_t valueStart = ++at;
        // The value ends at the very next apostrophe; there is no way to write one inside a value.
        const size_t close = value.find(L'\'', at);
        if (close == std::wstring::npos) {
            m_problems.Error(file, Within(place, value, valueStart - 1),
                             L"the value of " + Quoted(key) + L" has no closing apostrophe", L"end it with '");
            break;
        }
        const std::wstring keyValue = value.substr(valueStart, close - valueStart);
        // In file='a.png' the value starts at 6 and the closing apostrophe is at 11, so the value
        // is 5 characters long and reading goes on at 12, which here is the end of the text.
        at = close + 1;
        first = false;
        const std::vector<std::wstring>& keys = ImageDescriptorKeys();
        // An unknown key is reported but does not end the loop, so the pairs after it are checked
        // as well.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            const std::wstring guess = DidYouMean(key, keys);
            m_problems.Error(file, Within(place, value, keyStart),
                             Quoted(key) + L" is not a key of a picture: the client ignores it",
                             guess.empty() ? L"the keys are file, source, corner, mask, dest, fade, hole, xtiled "
                                             L"and ytiled"
                                           : guess);
        } else if (key == L"restype" && !keyValue.empty()) {
            m_problems.Error(file, Within(place, value, keyStart),
                             L"restype names an executable resource, and the client's resources hold no pictures",
                             L"name a picture in the folder with file='...'");
        } else if (!keyValue.empty()) {
            // Only keys whose value has a form of its own are listed. A key outside the map, such
            // as file, gets no verdict here; whether the picture exists is found out in
            // CheckPictures.
            static const std::map<std::wstring, ValueKind> kinds = {
                {L"dest", ValueKind::Rect},   {L"source", ValueKind::Rect}, {L"corner", ValueKind::Rect},
                {L"mask", ValueKind::Colour}, {L"fade", ValueKind::Number}, {L"hole", ValueKind::Bool},
                {L"xtiled", ValueKind::Bool}, {L"ytiled", ValueKind::Bool}};
            const auto kind = kinds.find(key);
            if (kind != kinds.end()) {
                const ValueVerdict verdict = JudgeValue(kind->second, keyValue);
                const std::wstring what = L"picture key " + Quoted(key) + L": " + verdict.what;
                if (verdict.error) m_problems.Error(file, Within(place, value, valueStart), what, verdict.fix);
                if (verdict.warning) m_problems.Warning(file, Within(place, value, valueStart), what, verdict.fix);
            }
        }
        if (at >= value.size()) break;
        // Stricter than the blank test used elsewhere: directly after the closing apostrophe only
        // a space will do, and a tab ends the reading. Further blanks after that space are skipped
        // at the top of the loop.
        if (value[at] != L' ') {
            m_problems.Error(file, Within(place, value, at),
                             L"only a blank may follow " + key + L"='" + keyValue + L"', so the rest is ignored",
                             L"separate the pairs with one blank");
            break;
        }
    }

    // The second pass uses the toolkit's own scanner, so the recorded uses are what the toolkit
    // makes of the text, whatever was reported above. Both the descriptors handed to the callback
    // and the one left behind by the scan are kept, so one value can add several uses.
    std::vector<Veneer::TImageDescriptor> pictures;
    const RECT none{};
    Veneer::TImageDescriptor descriptor = Veneer::InitialImageDescriptor(none, value.c_str());
    Veneer::ScanImageDescriptor(value.c_str(), none, descriptor,
                                [&](const Veneer::TImageDescriptor& pending) { pictures.push_back(pending); });
    pictures.push_back(descriptor);
    for (const Veneer::TImageDescriptor& picture : pictures) {
        // Without a name there is nothing to look up, and with a restype the name is no file of
        // the folder.
        if (picture.name.IsEmpty() || !picture.resType.IsEmpty()) continue;
        PictureUse use;
        use.document = file;
        use.place = place;
        use.name = picture.name.GetData();
        use.source = picture.source;
        use.corner = picture.corner;
        use.mask = picture.mask;
        AddPictureUse(use);
    }
}

// Keeps two lists: the names, each once regardless of case, so that a file is decoded a single
// time, and the uses, all of them, since each can cut a different source or corner.
void SkinCheck::AddPictureUse(PictureUse use)
{
    const std::wstring key = LowerCase(use.name);
    if (std::find_if(m_pictureNames.begin(), m_pictureNames.end(),
                     [&](const std::wstring& known) { return LowerCase(known) == key; }) == m_pictureNames.end()) {
        m_pictureNames.push_back(use.name);
    }
    // The move comes last because the name is still read above. Entries must keep their position,
    // since m_loginPictureUse is an index into this list.
    m_uses.push_back(std::move(use));
}

// ---------------------------------------------------------------- pictures

std::vector<std::wstring> SkinCheck::SkinFiles() const
{
    // Narrows the guesses for a missing picture, so that files such as icon.ico or client.txt are
    // not suggested.
    std::vector<std::wstring> files;
    std::copy_if(m_files.begin(), m_files.end(), std::back_inserter(files), IsSkinFile);
    return files;
}

// Works in two rounds: the first decodes every name once, the second judges every use. A name that
// fails in the first round gets no entry in m_pictures, so its uses are passed over later and the
// failure is reported once, at the first use.
void SkinCheck::CheckPictures()
{
    for (const std::wstring& name : m_pictureNames) {
        // The search cannot come up empty, because AddPictureUse adds a name only together with a
        // use of it.
        const PictureUse& use = *std::find_if(
            m_uses.begin(), m_uses.end(), [&](const PictureUse& u) { return LowerCase(u.name) == LowerCase(name); });
        if (!IsFlatName(name)) {
            m_problems.Error(use.document, use.place,
                             L"the picture " + Quoted(name) +
                                 L" lies in a subfolder; the "
                                 L"folder is flat",
                             L"keep the picture beside the documents and name it by its file name");
            continue;
        }
        const std::wstring file = FindIgnoringCase(m_files, name);
        if (file.empty()) {
            const std::wstring guess = DidYouMean(name, SkinFiles());
            m_problems.Error(use.document, use.place,
                             L"the picture " + Quoted(name) + L" is not in the folder, so nothing is drawn there",
                             guess.empty() ? L"add the picture to the folder" : guess);
            continue;
        }
        // Counted as a member before decoding, so a picture that turns out to be unreadable is
        // still in the list.
        m_members.push_back(file);
        std::vector<unsigned char> bytes;
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels = nullptr;
        // The decoder takes the length as an int, which the upper bound respects. A file that is
        // unreadable, empty or too large leaves the pixels null and gets the same error as one
        // that fails to decode.
        if (ReadBytes(JoinPath(m_folder, file), bytes) && !bytes.empty() && bytes.size() < 0x7FFFFFFF) {
            // The final 4 asks for red, green, blue and alpha whatever the file holds, and the
            // index arithmetic in CheckMaskFringe depends on it.
            pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        }
        if (!pixels) {
            m_problems.Error(use.document, use.place, Quoted(file) + L" is not a picture the client can read",
                             L"save it as PNG (or JPEG, BMP, GIF)");
            continue;
        }
        Picture& picture = m_pictures[LowerCase(name)];
        picture.file = file;
        picture.width = width;
        picture.height = height;
        // Four bytes a pixel, so 100 by 50 makes 20000 bytes. They are copied because the
        // decoder's buffer has to be released with its own function.
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        stbi_image_free(pixels);
    }

    // The search for fringes covers the whole picture and ignores the source, so a pair of picture
    // and mask needs it once, however many uses share the pair.
    std::set<std::pair<std::wstring, DWORD>> fringeChecked;
    for (const PictureUse& use : m_uses) {
        const auto picture = m_pictures.find(LowerCase(use.name));
        if (picture == m_pictures.end()) continue;
        CheckPictureUse(use, picture->second);
        if (use.mask != 0 && fringeChecked.insert({picture->first, use.mask}).second) {
            CheckMaskFringe(use, picture->second);
        }
    }
}

void SkinCheck::CheckPictureUse(const PictureUse& use, const Picture& picture)
{
    RECT source = use.source;
    if (IsEmpty(source)) {
        // Without a source the whole picture is drawn, so the corners are measured against its
        // full size.
        source = RECT{0, 0, picture.width, picture.height};
    } else if (source.right <= source.left || source.bottom <= source.top || source.left < 0 || source.top < 0) {
        m_problems.Error(use.document, use.place,
                         L"source='" + Numbers(source) + L"' of " + Quoted(picture.file) + L" is empty",
                         L"give left,top,right,bottom inside the picture");
        return;
    } else if (source.right > picture.width || source.bottom > picture.height) {
        m_problems.Error(use.document, use.place,
                         L"source='" + Numbers(source) + L"' reaches outside " + Quoted(picture.file) + L", which is " +
                             Dimensions(picture.width, picture.height),
                         L"cut the source inside the picture, or give the picture the missing part");
        // After the error the source is cut to what the picture really has, and the corners are
        // judged against that. With a picture 100 wide and a source from 20 to 120, the width left
        // is 80, so corners of 50 and 40 are reported as well.
        source.right = std::min<LONG>(source.right, picture.width);
        source.bottom = std::min<LONG>(source.bottom, picture.height);
    }
    const RECT& corner = use.corner;
    const long width = source.right - source.left;
    const long height = source.bottom - source.top;
    // The corner holds four margins, not two points, hence the sums. Corners of 10 and 10 just fit
    // a width of 20 and leave no middle.
    if (corner.left + corner.right > width || corner.top + corner.bottom > height) {
        m_problems.Error(use.document, use.place,
                         L"corner='" + Numbers(corner) + L"' needs at least " +
                             Dimensions(corner.left + corner.right, corner.top + corner.bottom) + L" pixels, but " +
                             Quoted(picture.file) + L" gives " + Dimensions(width, height),
                         L"make the corners smaller or the picture larger");
    }
}

void SkinCheck::CheckMaskFringe(const PictureUse& use, const Picture& picture)
{
    const int width = picture.width;
    const int height = picture.height;
    // The row is widened to size_t before multiplying, so the product is not computed in int.
    const auto pixel = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    // Compared as the toolkit compares: premultiplied, alpha first.
    const auto masked = [&](int x, int y) {
        const unsigned char* p = pixel(x, y);
        const DWORD a = p[3];
        // Opaque magenta gives 0xFFFF00FF. At alpha 128 the same colour gives 0x80800080, so a
        // half-transparent edge does not equal the opaque mask and stays visible.
        const DWORD value = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        return value == use.mask;
    };
    const int maskRed = (use.mask >> 16) & 0xFF;
    const int maskGreen = (use.mask >> 8) & 0xFF;
    const int maskBlue = use.mask & 0xFF;
    long count = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixel(x, y);
            // A fully transparent pixel shows nothing and a masked one disappears, so neither can
            // be part of a fringe.
            if (p[3] == 0 || masked(x, y)) continue;
            // Closeness is measured on the plain colour, without alpha. Against magenta the pixel
            // 200,60,190 is off by 55, 60 and 65 and counts as close; 255,200,255 is off by 200 in
            // green and does not. A difference of exactly 128 still counts.
            if (std::abs(p[0] - maskRed) > kFringeDistance || std::abs(p[1] - maskGreen) > kFringeDistance ||
                std::abs(p[2] - maskBlue) > kFringeDistance) {
                continue;
            }
            bool besideMask = false;
            for (int dy = -1; dy <= 1 && !besideMask; ++dy) {
                for (int dx = -1; dx <= 1 && !besideMask; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // The bounds are tested before the pixel is read, since at the border a
                    // neighbour would lie outside the buffer. The centre is visited too, but it is
                    // known not to be masked, so it cannot change the result.
                    besideMask = nx >= 0 && ny >= 0 && nx < width && ny < height && masked(nx, ny);
                }
            }
            if (!besideMask) continue;
            // Rows are scanned from the top and from left to right, so the position kept is the
            // leftmost pixel of the topmost row that has a fringe.
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (count > 0) {
        m_problems.Warning(use.document, use.place,
                           std::to_wstring(count) + L" pixels of " + Quoted(picture.file) +
                               L" beside the mask colour " + Hex(use.mask) + L" are close to it (the first at " +
                               std::to_wstring(firstX) + L"," + std::to_wstring(firstY) +
                               L"): they stay and show as a fringe of that colour",
                           L"paint the edges against exactly the mask colour, without anti-aliasing");
    }
}

// Gives the file and the size of the login window's face. The result is false, with the arguments
// untouched, when no background was found or its picture could not be decoded, and also before
// Run.
bool SkinCheck::LoginPicture(std::wstring& file, long& width, long& height) const
{
    if (m_loginPictureUse < 0) return false;
    const PictureUse& use = m_uses[static_cast<size_t>(m_loginPictureUse)];
    const auto picture = m_pictures.find(LowerCase(use.name));
    if (picture == m_pictures.end()) return false;
    file = picture->second.file;
    const RECT& source = use.source;
    // The size is that of the part drawn, not of the file: a source of 0,0,400,300 in a picture of
    // 800 by 600 gives 400 by 300. The source is taken as written, not cut to the picture.
    width = IsEmpty(source) ? picture->second.width : source.right - source.left;
    height = IsEmpty(source) ? picture->second.height : source.bottom - source.top;
    return true;
}

} // namespace clientkit
