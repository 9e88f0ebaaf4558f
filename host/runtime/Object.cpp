// SPDX-License-Identifier: MIT
#include "host/runtime/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "host/runtime/Exceptions.h"

namespace kovo {

// Demangles the name of the dynamic type, so a call through a TObject pointer names the derived
// class, then keeps only the part after the last "::". "kovo::TBitmap" becomes "TBitmap". A name
// that cannot be demangled falls back to the mangled form.
std::string TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free releases it. On failure it returns
    // null with a nonzero status.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// A non-null Source gets the work through its AssignTo, whose default lands in this object's
// AssignError. A null Source raises "Cannot assign a nil to a <this class>".
void TPersistent::Assign(TPersistent* Source) {
    if (Source != nullptr) {
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    // The error is raised on Dest, so the message reads "Cannot assign a <this class> to a <Dest
    // class>".
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    std::string source = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + source + " to a " + ClassName());
}

}  // namespace kovo
