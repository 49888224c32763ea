#pragma once

namespace zv::teste {

// While it lives, every SQLite file opened behaves as on a write-protected disk, whoever runs the
// test (the superuser ignores permission bits): `Arquivo` opens the database file read-only,
// `Pasta` refuses to create any journal or log file beside it.
class DiscoProtegido {
public:
    enum class Modo { Arquivo, Pasta };
    explicit DiscoProtegido(Modo modo);
    ~DiscoProtegido();
    DiscoProtegido(const DiscoProtegido&) = delete;
    DiscoProtegido& operator=(const DiscoProtegido&) = delete;
};

} // namespace zv::teste
