#pragma once

// One property of an entity: the field m_<nome> (fields keep their declaration order, which the
// branch exchange file follows), the getter nome() and the setter setnome(v), which only stores.
// Leaves the class in the private section.
#define ZV_PROPRIEDADE(Tipo, nome)                         \
public:                                                    \
    const Tipo& nome() const { return m_##nome; }          \
    void set##nome(const Tipo& v) { m_##nome = v; }        \
                                                           \
private:                                                   \
    Tipo m_##nome{};
