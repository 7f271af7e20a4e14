// Record nodes hold plain data: each field has a getter of its own name and a matching setter.
#pragma once

// Declares a private field `name_` with the given initial value, a getter `name()` and a
// setter `setName()`. Texts are QStrings (a null QString is an absent text).
#define SV_FIELD(Type, name, setName, ...)                \
public:                                                   \
    Type const &name() const { return name##_; }          \
    void setName(Type const &value) { name##_ = value; }  \
                                                          \
private:                                                  \
    Type name##_{__VA_ARGS__};
