#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::cadprodutos {

// Whether a CFOP code exists. TNEGCFOP::existe answers false without reading the table unless the
// code has exactly 4 characters; TDAOCFOP::existe reads table CFOP (database errors reach the caller).
class TDAOCFOP {
public:
    static bool existe(const QString& cfop);
};
class TNEGCFOP {
public:
    static bool existe(const QString& cfop);
};

// Marks as service CFOPs (dsStatus "S") those whose description holds "PRESTACAO" or "SERVICO"
// (case and accents ignored), only while no CFOP is marked yet. Answers the rows marked. Run as
// the schema data step "2026-12-13.40 …"; running it again changes nothing.
int MarcaCfopsServico(const QSqlDatabase& db);
// Registers that step (before the schema is applied; repeated calls are harmless).
void registraPassosCfop();

} // namespace zv::cadprodutos
