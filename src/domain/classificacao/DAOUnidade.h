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
    // The unit `anterior` under its new abbreviation and data.
    static void Altera(zv::db::Transacao& t, const QString& anterior, const QString& unidade, const QString& descricao,
                       int fracionado, int numero);
    static void Exclui(zv::db::Transacao& t, const QString& unidade);

    static bool existe(const QSqlDatabase& db, const QString& unidade);
    static std::optional<TUnidade> getUnidade(const QString& und);
    // Stores the unit and answers it as given; none when the unit is already registered (nothing
    // is written) or the insert fails.
    static std::optional<TUnidade> inserirUnidade(const TUnidade& unidade);
    // The unit's stored fracionado flag (true: whole quantities only); an unregistered unit raises
    // "Unidade não encontrada!".
    static bool isFracionada(const QString& unidade);
};
