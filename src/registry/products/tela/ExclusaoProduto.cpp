#include "products/tela/ExclusaoProduto.h"
#include "products/tela/FilialPropria.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"

#include <QDateTime>

namespace zv::cadprodutos {

namespace {

// Rows of this library's tables that belong to a product and go with it; the product store removes
// the row with its own companions. The names are the program's own.
struct Satelite {
    const char* tabela;
    const char* condicao;
};
constexpr Satelite Satelites[] = {
    {"Produto_TipoCli", "cdProduto = :c"},
};

bool temMovimento(const QSqlDatabase& db, int cd)
{
    if (zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Itelcto WHERE cdProduto = :CODIGO LIMIT 1"),
                        {{"CODIGO", cd}})
            .isValid())
        return true;
    return zv::db::escalar(db, QStringLiteral("SELECT nrOrcamento FROM IteOrcamento WHERE cdProduto = :CODIGO LIMIT 1"),
                           {{"CODIGO", cd}})
        .isValid();
}

// The store's own branch loses its link to the product; the other branches keep theirs.
void desligaFilialPropria(zv::db::Transacao& t, int cd, const QString& cnpjLoja)
{
    const QSqlDatabase& db = t.db();
    const QString loja = zv::documento::caracteres(cnpjLoja);
    if (loja.isEmpty() || !zv::db::existeTabela(db, QStringLiteral("iteFilialProduto")))
        return;
    for (const TPessoa& filial : TNEGPEssoa::getPessoas(TTiposPessoas{tpFilial})) {
        if (!ehFilialPropria(filial, cnpjLoja))
            continue;
        TDAOProduto::RemoveDaFilial(t, filial.codigo(), cd);
    }
}

} // namespace

QString eventoExclusao()
{
    const QDateTime arquivo = DataArquivo(zv::pastas::caminhoExecutavel());
    // The workstation's date and time format of a Brazilian installation.
    return QStringLiteral("Exclusão de produto. (") + arquivo.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(") ");
}

ResultadoExclusao excluiProduto(const QSqlDatabase& db, int cdProduto, const OpcoesExclusao& opcoes)
{
    ResultadoExclusao r;
    zv::db::Transacao t(db);
    // Taken before the checks: a save of a product waits until the removal ends.
    zv::db::travaAteOFim(db, QStringLiteral("Produto.cdProduto"));
    // And the product's own row: a document item being written for it (which locks the row to
    // name it) is seen by the check below, and one written later finds the product gone.
    if (!zv::dominio::travaProdutos(db, {cdProduto}, zv::dominio::TravaProduto::Alterar).contains(cdProduto)) {
        r.situacao = ResultadoExclusao::JaExcluido;
        t.confirma();
        return r;
    }
    if (temMovimento(db, cdProduto)) {
        r.situacao = ResultadoExclusao::ComMovimento;
        t.confirma(); // nothing written: a caller's transaction goes on unharmed
        return r;
    }
    if (opcoes.nuvem) {
        TDAOProduto::Desativa(t, cdProduto);
        desligaFilialPropria(t, cdProduto, opcoes.cnpjLoja);
        r.situacao = ResultadoExclusao::Desativado;
    } else {
        zv::db::Consulta q(db, QStringLiteral("SELECT F.cdProduto, P.nmProduto FROM Formula F "
                                              "JOIN Produto P ON P.cdProduto = F.cdProduto "
                                              "WHERE F.cdProdFormula = :c AND F.cdProduto <> :c2 ORDER BY F.cdProduto LIMIT 1"));
        q.param(QStringLiteral("c"), cdProduto).param(QStringLiteral("c2"), cdProduto);
        q.executa();
        if (q.proxima()) {
            r.situacao = ResultadoExclusao::ComponenteDeFormula;
            r.cdComposto = q.valor(0).toInt();
            r.nmComposto = q.valor(1).toString();
            t.confirma();
            return r;
        }
        for (const Satelite& s : Satelites) {
            const QString tabela = QString::fromLatin1(s.tabela);
            const QString condicao = QString::fromLatin1(s.condicao);
            zv::db::Consulta apaga(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, condicao));
            apaga.param(QStringLiteral("c"), cdProduto);
            if (condicao.contains(QLatin1String(":c2")))
                apaga.param(QStringLiteral("c2"), cdProduto);
            apaga.executa();
        }
        TDAOProduto::Exclui(t, cdProduto);
        r.situacao = ResultadoExclusao::Excluido;
    }
    LogEventos::registra(opcoes.dsEvento, QString::number(cdProduto), QString(), zv::Currency(), opcoes.usuario,
                         QStringLiteral("1"), QString(), db);
    t.confirma();
    return r;
}

} // namespace zv::cadprodutos
