#pragma once
#include "domain/classificacao/Unidade.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::db {
class Transacao;
}

// Data access of the units of measure (table Unidade), its only writer.
class TDAOUnidade {
public:
    // ---- writes in the caller's open transaction ----
    // fracionado 1: whole quantities only; numero: the unit's SPED code.
    static void Insere(zv::db::Transacao& t, const QString& unidade, const QString& descricao, int fracionado, int numero);
    // A unit as its registry edits it.
    struct TUnidadeEditada {
        QString unidade;
        QString descricao;
        int fracionado = 0;
        int numero = 0;
    };
    // The change of the unit `anterior` a screen loaded (`lido`: as the list read it; `mostrado`: as
    // its boxes showed it) to `nova`, its abbreviation included: only the columns changed are
    // written (the SPED code `numero` with them); refused with zv::db::CopiaVencida naming
    // `registro`, nothing written, when the unit went or another station changed those same columns
    // since the load.
    static void Altera(zv::db::Transacao& t, const QString& anterior, const TUnidadeEditada& lido,
                       const TUnidadeEditada& mostrado, const TUnidadeEditada& nova, const QString& registro);
    // False when the unit was not there. A unit still named elsewhere (the schema's reference list)
    // is refused with zv::db::RegistroEmUso, nothing deleted.
    static bool Exclui(zv::db::Transacao& t, const QString& unidade);

    // Units that differ only in case ("KG", "kg") are one unit: the abbreviation as registered
    // (the one written alike first), none when no unit matches.
    static std::optional<QString> registrada(const QSqlDatabase& db, const QString& unidade);
    // Whether the unit is registered, in any case.
    static bool existe(const QSqlDatabase& db, const QString& unidade);
    // The registered unit, in any case.
    static std::optional<TUnidade> getUnidade(const QString& und);
    // Stores the unit and answers it as given; none when the unit is already registered, in any
    // case (nothing is written), or the insert fails.
    static std::optional<TUnidade> inserirUnidade(const TUnidade& unidade);
    // The unit's stored fracionado flag (true: whole quantities only), the unit found in any case;
    // an unregistered unit raises "Unidade não encontrada!".
    static bool isFracionada(const QString& unidade);
};
