/*
 * Lists, saves, changes and deletes the batches of one product, leaving the writes to TDAOLote.
 * consulta and filtroTexto work as a pair: the first builds the SQL, the second also supplies the
 * value to bind to it. Failures come back in two ways: salva and altera log them and answer false,
 * while exclui lets exceptions reach the caller.
 */
#include "receipt/lotes/CadastroLote.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::recebimento::CadastroLote {

zv::db::FiltroTexto filtroTexto(int filtro, const QString& texto)
{
    // Every filter but PorLote searches the product name.
    return zv::db::filtroTexto(filtro == PorLote ? QStringLiteral("I.nrLote") : QStringLiteral("P.nmProduto"),
                               QStringLiteral("parametro"), texto.trimmed(), zv::db::Busca::PadraoComecaCom);
}

QString consulta(int filtro)
{
    QString sql = QStringLiteral(
        "SELECT I.nrLote AS Lote, SUM(COALESCE(I.nrqtd, 0)) AS Quantidade, MAX(I.dtFabricacao) AS Fabricacao, "
        "MAX(I.Validade) AS Validade, I.cdProduto, P.cdPessoa_1 AS cdFabricante, FAB.nmPessoa, P.nmProduto AS Descricao, "
        "P.dsReferencia AS Referencia, MAX(I.dsLote) AS dsLote FROM Produto P INNER JOIN IteLote I ON P.cdProduto = I.cdProduto "
        "LEFT JOIN Pessoa FAB ON P.cdPessoa_1 = FAB.cdPessoa WHERE P.cdProduto = :CODIGO ");
    // The empty text serves only to get the condition; the caller binds parametro from its own
    // filtroTexto call with the typed text.
    if (filtro == PorLote || filtro == PorProduto)
        sql += QStringLiteral("AND ") + filtroTexto(filtro, {}).sql + QLatin1Char(' ');
    // Batches without an expiry date come first, then the earliest expiry.
    return sql + QStringLiteral("GROUP BY I.nrLote, I.cdProduto, P.cdPessoa_1, FAB.nmPessoa, P.nmProduto, P.dsReferencia "
                                "ORDER BY MAX(I.Validade) NULLS FIRST, I.nrLote NULLS FIRST");
}

Fabricante fabricanteDoProduto(int cdProduto)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdPessoa_1, F.nmPessoa FROM Produto P LEFT JOIN Pessoa F "
                                                      "ON F.cdPessoa = P.cdPessoa_1 WHERE P.cdProduto = :cd"));
    q.executa({{"cd", cdProduto}});
    Fabricante f;
    // A product without a maker keeps code -1; a maker code with no Pessoa row keeps its code with
    // an empty name.
    if (q.proxima() && !q.valor(0).isNull()) {
        f.codigo = q.valor(0).toInt();
        f.nome = q.valor(1).toString();
    }
    return f;
}

bool salva(const TLoteCadastro& lote, int casasQtd)
{
    try {
        const QSqlDatabase db = ConexaoAtual();
        zv::db::Transacao t(db);
        TDAOLote::salvaAjuste(db, lote, casasQtd);
        // Reached only when salvaAjuste did not throw; an exception skips the commit.
        t.confirma();
        return true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmcdLote.SalvarLote"), zv::detalheDe(e));
        return false;
    }
}

bool altera(const TLoteCadastro& lido, const TLoteCadastro& mostrado, const TLoteCadastro& novo, int casasQtd)
{
    try {
        TDAOLote::alteraCopia(ConexaoAtual(), lido, mostrado, novo, casasQtd, TDAOLote::nome(lido.cdProduto, lido.nrLote));
        return true;
    } catch (const zv::db::CopiaVencida&) {
        // Passed on so that the caller can tell an outdated copy from a plain failure, which is
        // logged and answered with false.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmcdLote.SalvarLote"), zv::detalheDe(e));
        return false;
    }
}

bool existe(int cdProduto, const QString& nrLote) { return TDAOLote::existe(ConexaoAtual(), cdProduto, nrLote); }

bool exclui(int cdProduto, const QString& nrLote)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // A refused deletion leaves before the commit.
    if (!TDAOLote::exclui(db, cdProduto, nrLote))
        return false;
    t.confirma();
    return true;
}

QString tagExclusao(const QString& origem) { return origem == QLatin1String("E") ? QStringLiteral("21") : QStringLiteral("19"); }

} // namespace zv::recebimento::CadastroLote
