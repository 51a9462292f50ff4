#pragma once
#include <map>
#include <string>

#include "app/fake_platform.h"

namespace gv::test {

// An answer that types these texts and presses OK (or Cancel).
inline FakePlatform::DialogAnswer Typing(std::map<int, std::string> texts, bool ok = true) {
    return [texts = std::move(texts), ok](DialogForm& form) {
        for (const auto& [id, text] : texts) Field(form, id).text = text;
        return ok;
    };
}

// The user clicks a check box or radio: it takes the state, the handler hears of it.
inline void Click(DialogForm& form, int id, bool checked) {
    Field(form, id).checked = checked;
    if (form.onEvent) form.onEvent(form, {id});
}

// The user types into an edit, which reports the change.
inline void Type(DialogForm& form, int id, const std::string& text) {
    Field(form, id).text = text;
    if (form.onEvent) form.onEvent(form, {id});
}

}  // namespace gv::test
