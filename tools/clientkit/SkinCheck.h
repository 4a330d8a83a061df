#pragma once
// The skin documents of a publisher folder and everything they name: each
// document read as the skin builder reads it (elements, classes,
// attributes, values, image descriptors), and every picture found, decoded
// and measured against the sources and corners that cut it.
#include "tools/clientkit/MarkupFile.h"
#include "tools/clientkit/Problems.h"
#include "tools/clientkit/SkinVocabulary.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace clientkit {

// Files of the kinds a skin archive holds: documents and pictures.
bool IsSkinFile(const std::wstring& name);

class SkinCheck
{
public:
    // files are the folder's file names.
    SkinCheck(const std::wstring& folder, const std::vector<std::wstring>& files, Problems& problems);

    // The three documents the client loads, and whatever they name.
    void Run();

    // The skin archive's members as the folder names them, in the order
    // they are packed: the documents, then every picture in the order the
    // documents first name it.
    const std::vector<std::wstring>& Members() const { return m_members; }

    // The login window's face: the first background picture of its
    // document, as its source cuts it. False when there is none to measure.
    bool LoginPicture(std::wstring& file, long& width, long& height) const;

private:
    struct PictureUse
    {
        std::wstring document;
        Place place;
        std::wstring name;
        RECT source{};
        RECT corner{};
        DWORD mask = 0;
    };

    struct Picture
    {
        std::wstring file;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
    };

    void CheckDocument(const std::wstring& file, bool included);
    void CheckElement(const std::wstring& file, const MarkupFile& document, size_t index,
                      std::vector<const ControlClass*>& classes, std::vector<bool>& skipped, bool& rootControlSeen,
                      std::map<std::wstring, const ControlClass*>& named);
    void CheckResourceElement(const std::wstring& file, const MarkupElement& element,
                              const std::vector<AttributeInfo>& vocabulary);
    void CheckControlAttributes(const std::wstring& file, const MarkupElement& element, const ControlClass& control);
    void CheckValue(const std::wstring& file, const std::wstring& owner, const AttributeInfo& info,
                    const std::wstring& value, Place place);
    void CheckAttributeList(const std::wstring& file, const ControlClass& control, const std::wstring& list,
                            Place place);
    void CheckDescriptor(const std::wstring& file, const std::wstring& value, Place place);
    void AddPictureUse(PictureUse use);
    void CheckPictures();
    void CheckPictureUse(const PictureUse& use, const Picture& picture);
    void CheckMaskFringe(const PictureUse& use, const Picture& picture);
    std::vector<std::wstring> SkinFiles() const;

    std::wstring m_folder;
    const std::vector<std::wstring>& m_files;
    Problems& m_problems;

    std::vector<std::wstring> m_members;
    std::vector<std::wstring> m_documents; // in the order they are checked
    std::vector<PictureUse> m_uses;
    std::vector<std::wstring> m_pictureNames;   // in the order the documents first name them
    std::map<std::wstring, Picture> m_pictures; // by lower-case name
    int m_loginPictureUse = -1;
    bool m_loginRead = false;
};

} // namespace clientkit
