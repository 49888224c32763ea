#pragma once
#include "fiscal/registros/NaturezaOperacao.h"

#include <QList>

namespace zv::db {
class Transacao;
}

// The store of TB_NaturezaOperacao. The writes run in the caller's open transaction; the reads
// on the calling thread's connection.
class TDaoNaturezaOperacao {
public:
    // Answers the code the database gave the new row.
    static int SalvaNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& natureza);
    // Saves the nature a screen loaded (`carregada`, of the code changed) as the user left it: only
    // what he changed, refused (zv::db::CopiaVencida) when the row went or another station changed
    // the same field since. A type below zero is none.
    static void AlteraNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& carregada,
                                       const TNaturezaOperacao& natureza);
    static bool DeletaNaturezaOperacao(zv::db::Transacao& t, int idNatureza);
    // The nature of the code; an unknown code gives an entity with code 0, empty description, type 0.
    static TNaturezaOperacao GetNaturezaOperacao(int idNatureza);
    // The natures of a type (every type when `tipo` is negative), by description.
    static QList<TNaturezaOperacao> GetNaturezasOperacao(int tipo);
    // The largest code plus one (1 for none): what "Novo" proposes; the database gives the real one.
    static int ProximoCodigo();
};

// The rules of the natures: each operation forwards to the store.
class TNegNaturezaOperacao {
public:
    static int SalvaNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& natureza)
    {
        return TDaoNaturezaOperacao::SalvaNaturezaOperacao(t, natureza);
    }
    static void AlteraNaturezaOperacao(zv::db::Transacao& t, const TNaturezaOperacao& carregada,
                                       const TNaturezaOperacao& natureza)
    {
        TDaoNaturezaOperacao::AlteraNaturezaOperacao(t, carregada, natureza);
    }
    static bool DeletaNaturezaOperacao(zv::db::Transacao& t, int idNatureza)
    {
        return TDaoNaturezaOperacao::DeletaNaturezaOperacao(t, idNatureza);
    }
    static TNaturezaOperacao GetNaturezaOperacao(int idNatureza) { return TDaoNaturezaOperacao::GetNaturezaOperacao(idNatureza); }
    static QList<TNaturezaOperacao> GetNaturezasOperacao(int tipo) { return TDaoNaturezaOperacao::GetNaturezasOperacao(tipo); }
    static int ProximoCodigo() { return TDaoNaturezaOperacao::ProximoCodigo(); }
};
