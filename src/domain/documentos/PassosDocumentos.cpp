#include "domain/documentos/PassosDocumentos.h"

#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <mutex>

namespace zv::dominio {

void registraPassosDocumentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The person's index of Lancto holds the launch's whole key now, number first
        // (ix_Lancto_pessoa, made by the schema): the older one of person and kind alone goes, so no
        // look-up by key is led through every launch of a person of that kind.
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-18.01 Lancto: o índice da pessoa leva o número"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::executa(db, QStringLiteral("DROP INDEX IF EXISTS ix_Lancto_cdPessoa"));
                                             zv::db::analisaIndiceNovo(db, QStringLiteral("ix_Lancto_pessoa"));
                                         });
    });
}

} // namespace zv::dominio
