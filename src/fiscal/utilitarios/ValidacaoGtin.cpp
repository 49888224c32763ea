/*
 * Lists the active products whose main barcode needs a check and tests the structure of their
 * codes, giving one row per invalid code. produtosGtin reads the candidates from the database;
 * validaProdutoGtin then takes one product at a time and passes its two codes to validaGtin. Those
 * two checks work on the values already read and run no query.
 */
#include "fiscal/utilitarios/ValidacaoGtin.h"

#include "frame/util/Validacao.h"
#include "platform/db/Consulta.h"

namespace zv::fiscal {

QList<ProdutoGtin> produtosGtin(const QSqlDatabase& db)
{
    // The filter looks at cdFabricante alone, so a product with a short main code is left out even
    // when its cEAN is filled. Of two 7-character codes, 2001234 is left out and 1001234 is read.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, cdFabricante, cEAN FROM Produto WHERE dsAtivo = 'S'"
                                          " AND (LENGTH(cdFabricante) > 7 OR (LENGTH(cdFabricante) = 7"
                                          " AND SUBSTR(cdFabricante, 1, 1) <> '2')) ORDER BY cdProduto"));
    q.executa();
    QList<ProdutoGtin> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString()});
    return r;
}

bool validaGtin(const QString& codigo, QString& mensagem)
{
    QString limpo = codigo;
    // Turns 7891.234-5 into 78912345; other characters, spaces included, stay and reach the
    // validator.
    limpo.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    ValidadorDocumento v;
    v.setTipo(ValidadorDocumento::GTIN);
    v.setDocumento(limpo);
    const bool ok = v.valida();
    mensagem = ok ? QString() : v.msgErro();
    return ok;
}

QList<LinhaGtin> validaProdutoGtin(const ProdutoGtin& p)
{
    QList<LinhaGtin> r;
    QString mensagem;
    const QString codigo = QString::number(p.cdProduto);
    if (!p.cdFabricante.isEmpty() && !validaGtin(p.cdFabricante, mensagem))
        r.append({codigo, p.cdFabricante, QString(), mensagem});
    if (!p.cEAN.isEmpty() && !validaGtin(p.cEAN, mensagem))
        r.append({codigo, QString(), p.cEAN, mensagem});
    return r;
}

} // namespace zv::fiscal
