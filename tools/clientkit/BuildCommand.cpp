// build: a copy of a built client made into the folder's game. The copy is
// written beside the output under a temporary name and takes the output's
// name only when everything has worked, so a failure leaves nothing behind.
#include "app/TailBlockWriter.h"
#include "tools/clientkit/FolderCheck.h"
#include "tools/clientkit/KitCommands.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/ResourceModule.h"
#include "tools/clientkit/VersionResource.h"

#include <algorithm>
#include <set>

namespace clientkit {

namespace {

// Types and ids under which the client carries its resources. BuildClient turns down a client that
// lacks the skin archive or the settings, so these must change together with the client's own.
const wchar_t kSkinArchiveType[] = L"ZIPRES";
const wchar_t kSettingsType[] = L"XML";
constexpr WORD kSkinArchiveId = 101;
constexpr WORD kIconGroupId = 103;
constexpr WORD kSettingsId = 104;
constexpr WORD kVersionId = 1;
// The two languages are only fallbacks, for a resource the client does not have yet; otherwise the
// language found there is kept.
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// One change waiting for ApplyUpdates. The type is a bare pointer, so it must be a constant or a
// predefined RT_ value that outlives the list.
struct Update
{
    const wchar_t* type;
    WORD id;
    WORD language;
    std::vector<unsigned char> data; // empty: the resource is deleted
};

// Replacing a resource keeps its language, so that the client finds it as
// before; copies in other languages go, so that none can be found instead.
void Replace(std::vector<Update>& updates, const ResourceModule& client, const wchar_t* type, WORD id, WORD newLanguage,
             std::vector<unsigned char> data)
{
    const std::vector<WORD> languages = client.Languages(type, MAKEINTRESOURCEW(id));
    // With copies in US English and neutral, listed in that order, the neutral one is queued for
    // deletion and the new data goes in as US English.
    const WORD language = languages.empty() ? newLanguage : languages.front();
    for (WORD other : languages) {
        if (other != language) updates.push_back(Update{type, id, other, {}});
    }
    // The data must not be empty, since an Update without data means deletion.
    updates.push_back(Update{type, id, language, std::move(data)});
}

// The icon group keeps the ids of the icons it had, in their order; more
// icons get ids no other icon has, and icons no group names any more go.
void ReplaceIcon(std::vector<Update>& updates, const ResourceModule& client, const std::vector<IconImage>& images)
{
    std::vector<unsigned char> group;
    std::vector<IconGroupEntry> old;
    // Without a group to read, old stays empty and every image gets a new id.
    if (client.Read(RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroupId), group)) ReadIconGroup(group, old);
    // Icon ids are shared by all groups in the module, so an icon this group drops may still be in
    // use by another.
    std::set<WORD> namedElsewhere;
    for (WORD otherGroup : client.Ids(RT_GROUP_ICON)) {
        std::vector<unsigned char> bytes;
        std::vector<IconGroupEntry> entries;
        if (otherGroup == kIconGroupId || !client.Read(RT_GROUP_ICON, MAKEINTRESOURCEW(otherGroup), bytes)) continue;
        ReadIconGroup(bytes, entries);
        for (const IconGroupEntry& entry : entries) namedElsewhere.insert(entry.id);
    }
    const std::vector<WORD> existing = client.Ids(RT_ICON);
    // Counts on from the highest id in use. With icons 1 to 5 in the client, an old group of 1, 2,
    // 3 and five new images, the ids become 1, 2, 3, 6, 7.
    WORD next = existing.empty() ? 1 : static_cast<WORD>(*std::max_element(existing.begin(), existing.end()) + 1);

    const std::vector<WORD> groupLanguages = client.Languages(RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroupId));
    const WORD language = groupLanguages.empty() ? kNeutral : groupLanguages.front();
    std::vector<std::uint16_t> ids;
    for (size_t i = 0; i < images.size(); ++i) {
        const WORD id = i < old.size() ? old[i].id : next++;
        ids.push_back(id);
        Replace(updates, client, RT_ICON, id, language, images[i].data);
    }
    // Fewer images than before: with old ids 1, 2, 3 and two images, icon 3 goes in all its
    // languages, unless another group names it.
    for (size_t i = images.size(); i < old.size(); ++i) {
        if (namedElsewhere.count(old[i].id)) continue;
        for (WORD oldLanguage : client.Languages(RT_ICON, MAKEINTRESOURCEW(old[i].id))) {
            updates.push_back(Update{RT_ICON, old[i].id, oldLanguage, {}});
        }
    }
    // ids runs parallel to images, so entry i of the group names the icon that holds image i.
    Replace(updates, client, RT_GROUP_ICON, kIconGroupId, language, WriteIconGroup(images, ids));
}

bool ApplyUpdates(const std::wstring& path, const std::vector<Update>& updates)
{
    // FALSE keeps the resources already in the file; only those listed in updates change.
    HANDLE update = ::BeginUpdateResourceW(path.c_str(), FALSE);
    if (!update) return false;
    bool applied = true;
    for (const Update& change : updates) {
        // A null pointer with size 0 is how UpdateResourceW is told to delete. The cast is needed
        // because it takes a pointer to non-const data.
        void* data = change.data.empty() ? nullptr : const_cast<unsigned char*>(change.data.data());
        // After the first failure the remaining changes are skipped.
        applied = applied && ::UpdateResourceW(update, change.type, MAKEINTRESOURCEW(change.id), change.language, data,
                                               static_cast<DWORD>(change.data.size()));
    }
    // Called on failure too, as it closes the handle; its second argument then discards all the
    // changes, so the file gets either the whole list or nothing.
    return ::EndUpdateResourceW(update, !applied) && applied;
}

} // namespace

int BuildClient(const std::wstring& client, const std::wstring& folder, const std::wstring& output, Output& out,
                Output& err)
{
    Problems problems;
    FolderContents contents;
    const bool clean = CheckFolder(folder, problems, contents);
    // Printed before the decision, so that warnings show up even when the build goes on.
    for (const Problem& problem : problems.All()) out.Line(FormatProblem(problem, folder));
    if (!clean) {
        err.Line(L"build: " + folder + L" has " + std::to_wstring(problems.Errors()) +
                 L" errors; nothing was written (`clientkit check " + folder + L"` lists them)");
        return kFailed;
    }

    std::vector<unsigned char> executable;
    if (!ReadBytes(client, executable)) {
        err.Line(L"build: cannot read the client " + client);
        return kFailed;
    }
    Velmora::ExecutableLayout layout;
    std::wstring reason;
    if (!Velmora::ReadExecutableLayout(executable, layout, reason)) {
        err.Line(L"build: " + client + L" is not a client: " + reason);
        return kFailed;
    }
    if (layout.certificateSize != 0) {
        err.Line(L"build: " + client +
                 L" carries a code signature, which build would break: build from the "
                 L"unsigned client and sign after this step");
        return kFailed;
    }

    std::vector<Update> updates;
    {
        // The module is open only in this block, which ends before the copy is written. What is
        // needed later lies in updates, which owns its data.
        ResourceModule module(client.c_str());
        if (!module.IsOpen() || module.Languages(kSkinArchiveType, MAKEINTRESOURCEW(kSkinArchiveId)).empty() ||
            module.Languages(kSettingsType, MAKEINTRESOURCEW(kSettingsId)).empty()) {
            err.Line(L"build: " + client + L" is not a client: it has no skin archive or settings document");
            return kFailed;
        }
        std::vector<unsigned char> archive;
        if (!PackSkinArchive(folder, contents, archive)) {
            err.Line(L"build: the skin archive of " + folder + L" cannot be packed");
            return kFailed;
        }
        Replace(updates, module, kSettingsType, kSettingsId, kNeutral, contents.settingsDocument);
        Replace(updates, module, kSkinArchiveType, kSkinArchiveId, kNeutral, std::move(archive));
        ReplaceIcon(updates, module, contents.icon);
        // Without a product name the client's own version resource stays as it is.
        if (!contents.productName.empty()) {
            const VersionNames names{contents.productName, contents.description, contents.version};
            Replace(updates, module, RT_VERSION, kVersionId, kUsEnglish, MakeVersionResource(names));
        }
    }

    std::string block;
    // Made before the temporary file, so that pages that cannot be packed stop the build with
    // nothing written.
    if (!Velmora::MakeTailBlock(contents.loginPage, contents.servicePage, block, reason)) {
        err.Line(L"build: " + reason);
        return kFailed;
    }
    // Until Commit the work goes on under the temporary name, and no return before it touches the
    // output.
    PendingFile pending(output);
    // Only the sections are copied. What followed them in the client is left out, so that the
    // result ends in just the new block.
    if (pending.Path().empty() || !WriteBytes(pending.Path(), Velmora::SectionsOnly(executable, layout))) {
        err.Line(L"build: cannot write beside " + output);
        return kFailed;
    }
    if (!ApplyUpdates(pending.Path(), updates)) {
        err.Line(L"build: Windows refused to write the resources into the copy of " + client);
        return kFailed;
    }
    // The resources have moved the sections' end: the block goes after it.
    std::vector<unsigned char> updated;
    // Read again from the file, because the layout taken from the original client no longer fits
    // after the update.
    if (!ReadBytes(pending.Path(), updated) || !Velmora::ReadExecutableLayout(updated, layout, reason)) {
        err.Line(L"build: the copy with the new resources cannot be read back");
        return kFailed;
    }
    std::vector<unsigned char> result = Velmora::SectionsOnly(updated, layout);
    result.insert(result.end(), block.begin(), block.end());
    // Writes the whole file anew, sections and block together, and only then gives it the output's
    // name.
    if (!WriteBytes(pending.Path(), result) || !pending.Commit()) {
        err.Line(L"build: cannot write " + output);
        return kFailed;
    }
    out.Line(L"build: wrote " + output + L" (" + std::to_wstring(result.size()) + L" bytes) from " + client + L" and " +
             folder + (problems.Warnings() > 0 ? L", with warnings" : L""));
    return kDone;
}

} // namespace clientkit
