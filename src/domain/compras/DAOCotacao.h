#pragma once
#include "domain/compras/Cotacao.h"

#include <QSqlDatabase>
#include <optional>

// The one writer of Cotacao, IteCotacao and PrecoCotacao. Each operation runs in a transaction of
// its own on `db`, or joins the one the caller has open there.
class TDAOCotacao {
public:
    // The checks a save makes before its transaction: products present, at most 24 suppliers, no
    // product or supplier twice, numbers finite and not negative. zv::Erro names the field.
    static void verificaValores(const TCotacao& c);

    // Saves the quotation and answers its number. A new one takes the next number inside the
    // transaction (zv::db::proximaChave), so two workstations saving at once keep both, and writes
    // Cotacao ("A"), one IteCotacao per product and, when it has suppliers, one PrecoCotacao per
    // supplier and product (zero prices included). A stored one (loaded: c.carregada) writes only
    // what the user changed from its copy as loaded: its date, the products and offers added,
    // removed or changed; the rest keeps what is stored. It is refused (zv::db::CopiaVencida,
    // nothing written) when the quotation was deleted or another station changed what the user
    // changed. Both write the event row (option 6).
    static int salva(const QSqlDatabase& db, const TCotacao& c, int cdUsuario);

    // The quotation with its products (by name, then code), its suppliers in letter order and their
    // offers, with its copy as loaded; none when the number has no product.
    static std::optional<TCotacao> carrega(const QSqlDatabase& db, int nrCotacao);
    // The quotation's rows as a save binds them: one per product, one per supplier and product.
    static QList<QVariantMap> copiaItens(const TCotacao& c);
    static QList<QVariantMap> copiaPrecos(const TCotacao& c);

    // Removes the quotation's rows, with the event row "Exclusão de cotação." (option 6);
    // zv::db::CopiaVencida, nothing written, when the quotation is gone already.
    static void exclui(const QSqlDatabase& db, int nrCotacao, int cdUsuario);

    // The number a new quotation is shown (the largest plus one, 1 on an empty table); the save
    // takes its own.
    static int proximoNumero(const QSqlDatabase& db);
};
