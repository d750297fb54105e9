// Files the player takes out of the game: written into the data folder on the
// desktop, downloaded on the page.

#include <fstream>
#include <system_error>

#include "engine/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// A download of the bytes under the name: a Blob behind a link that is clicked at once.
// clang-format off
EM_JS(void, DownloadInBrowser, (const char* name, const char* bytes, int length, const char* type), {
    const data = HEAPU8.slice(bytes, bytes + length);
    const url = URL.createObjectURL(new Blob([data], { type: UTF8ToString(type) }));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    Module.tessalyDownloads = (Module.tessalyDownloads || []).concat([{ name: UTF8ToString(name), length: length }]);
});
// clang-format on
}  // namespace
#endif

// The name is checked before the platforms part ways, so the page and the desktop refuse the same
// names.
Platform::Export Platform::ExportFile(const std::string& name, const std::string& contents,
                                      const std::string& mimeType) {
    const std::filesystem::path file(name);
    // "a/b.txt" has the filename "b.txt", which differs from the whole path, so it is refused; "."
    // and ".." equal their own filename and need their own tests.
    if (name.empty() || file.filename() != file || name == "." || name == "..") {
        log_.Error("Refused to export \"" + name + "\": not a plain file name");
        return {false, "", "not a plain file name"};
    }
#ifdef __EMSCRIPTEN__
    // The length is passed separately, so the contents may hold zero bytes.
    DownloadInBrowser(name.c_str(), contents.data(), static_cast<int>(contents.size()), mimeType.c_str());
    return {true, "Downloads/" + name, ""};
#else
    (void)mimeType;
    if (exportFolder_.empty()) return {false, "", "this game keeps no files"};
    std::error_code error;
    // A failure here is not checked: without the folder the stream below cannot open, and that is
    // reported.
    std::filesystem::create_directories(exportFolder_, error);
    const std::filesystem::path target = exportFolder_ / file;
    // Kept beside the target so that the rename stays within one file system; "a.txt" is first
    // written as "a.txt.partial".
    const std::filesystem::path partial = exportFolder_ / (name + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Closing flushes the buffer, so a full disk may show only now; the single test after it
        // covers opening, writing and closing.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            log_.Error("Could not write " + target.string());
            return {false, "", "the file could not be written"};
        }
    }
    // Until this succeeds, an earlier export of the same name is untouched.
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::filesystem::remove(partial, error);
        log_.Error("Could not write " + target.string());
        return {false, "", "the file could not be written"};
    }
    return {true, target.string(), ""};
#endif
}

}  // namespace engine
