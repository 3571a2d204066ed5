#include "platform/dynlib.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"

namespace pyrle::dynlib {

void* load(std::string_view enginePath) {
    const std::string path = files::nativePath(enginePath);
    // Only a path naming a file of the install folder is loaded, never a bare name
    // that the loader would look up on its search path.
    if (path.find('/') == std::string::npos) return nullptr;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* symbol(void* library, const char* name) { return library ? ::dlsym(library, name) : nullptr; }

bool unload(void* library) { return library && ::dlclose(library) == 0; }

std::string lastError() {
    const char* text = ::dlerror();
    return text ? text : "";
}

std::string engineFolder() {
    Dl_info info{};
    link_map* map = nullptr;
    std::string file;
    if (::dladdr1(reinterpret_cast<void*>(&engineFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) !=
            0 &&
        map && map->l_name && map->l_name[0] != '\0') {
        file = map->l_name;
    } else {
        // The program itself: the loader keeps no name for it but the one it was
        // started by, which may be relative to a folder since left.
        char buffer[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
        file.assign(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace pyrle::dynlib
