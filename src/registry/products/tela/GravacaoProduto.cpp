#include "products/tela/GravacaoProduto.h"
#include "products/tela/AlteracoesProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/FilialPropria.h"

#include "domain/pessoas/NEGPEssoa.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/NEGProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos {

namespace {

const QString TravaCodigoProduto = QStringLiteral("Produto.cdProduto");
const QString MensagemFilialPropria = QStringLiteral(
    "Cadastre esta loja como uma filial usando o CNPJ da mesma ou desmarque a opção de replicação na núvem.");

// Refuses a barcode another product carries (registered meanwhile by another workstation).
void verificaCodigoBarras(const QSqlDatabase& db, const QString& codigoBarras, int cdProduto)
{
    if (codigoBarras.isEmpty())
        return;
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto FROM Produto WHERE cdFabricante = :CDFABRICANTE "
                                          "AND cdProduto <> :CDPRODUTO ORDER BY cdProduto LIMIT 1"));
    q.executa({{"CDFABRICANTE", codigoBarras}, {"CDPRODUTO", cdProduto}});
    if (q.proxima())
        throw zv::Erro(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + q.valor(0).toString());
}

void insereFilial(zv::db::Transacao& t, int cdFilial, int cdProduto, double preco, double atacado)
{
    TDAOProduto::InsereNaFilial(t, cdFilial, cdProduto, zv::Currency::deDouble(preco), zv::Currency::deDouble(atacado), true);
}

std::optional<QString> primeiroValor(zv::db::Consulta& q, int coluna)
{
    q.executa();
    if (q.proxima())
        return q.valor(coluna).toString();
    return std::nullopt;
}

} // namespace

QString textoEventoProduto(const QString& acao)
{
    return acao + QStringLiteral(" de produto (")
        + DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(") ");
}

QString numeroFciGravado(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return texto.trimmed();
    return {};
}

void precosAntigos(TProdutoAlterado& a, const QSqlDatabase& db, int cdProduto)
{
    const auto gravados = precosGravados(db, cdProduto);
    const auto antigo = [&](int coluna) {
        return gravados ? zv::Currency::paraQuatroCasas((*gravados)[coluna]) : zv::Currency();
    };
    a.setprecoCompraAntigo(antigo(0));
    a.setprecoVarejoAntigo(antigo(1));
    a.setprecoAtacadoAntigo(antigo(2));
}

int gravaProdutoNovo(const QSqlDatabase& principal, const QSqlDatabase& mestre, DadosGravacao d)
{
    zv::db::Transacao t(mestre);
    // The code shown since New was a proposal: the code written is the next free one of the
    // product master, read under the lock every product save takes.
    zv::db::travaAteOFim(mestre, TravaCodigoProduto);
    const int codigo = proximoCodigo(mestre);
    verificaCodigoBarras(mestre, d.registro.cdFabricante, codigo);
    garanteUnidadeServico(mestre);
    TRegistroProduto& r = d.registro;
    r.dtAlteracao = zv::db::Relogio::agoraServidor(principal).date();
    r.cdProduto = codigo;
    insere(mestre, r, d.opcoes);
    gravaCodigosAdicionais(mestre, codigo, d.celulasCodigos);
    if (d.nuvem && d.filiais) {
        const std::optional<int> propria = filialPropria(d.cnpjLoja);
        for (int filial : *d.filiais) {
            if (filial == propria && !r.dsAtivo)
                continue;
            insereFilial(t, filial, codigo, r.vlPreco, r.vlAtacado);
        }
    }
    inserePromocao(mestre, codigo, d.promocaoVarejo, d.promocaoAtacado);
    // The FCI number goes with the product, on the product master.
    TDAOProduto::GravaFCI(t, codigo, numeroFciGravado(d.codigoFci));
    t.confirma();
    return codigo;
}

void gravaProdutoAlterado(const QSqlDatabase& db, DadosGravacao d, int codigoAnterior, TProdutoAlterado& alteracao)
{
    const int codigo = d.registro.cdProduto;
    zv::db::Transacao t(db);
    // Another workstation's save of a product waits until this change ends.
    zv::db::travaAteOFim(db, TravaCodigoProduto);
    // The old prices of the price-change record are the stored ones this update replaces.
    precosAntigos(alteracao, db, alteracao.cdProduto());
    verificaCodigoBarras(db, d.registro.cdFabricante, codigo);
    garanteUnidadeServico(db);
    // The invoice description as typed, before the row's own rules.
    const bool notaMudou = d.registro.dsProdutoNota.trimmed() != d.notaFiscalAnterior.trimmed();
    d.registro.dtAlteracao = zv::db::Relogio::agoraServidor(db).date();
    const TRegistroProduto r = normaliza(d.registro, d.opcoes, false);
    if (!altera(db, r, codigoAnterior, d.opcoes))
        throw zv::Erro(QStringLiteral("O produto %1 não está mais cadastrado.").arg(codigoAnterior));

    if (d.nuvem) {
        QList<int> codigos;
        for (const TPessoa& f : TNEGPEssoa::getPessoas({tpFilial}))
            codigos << f.codigo();
        TDAOProduto::RemoveDasFiliais(t, codigo, codigos);
        const std::optional<int> propria = filialPropria(d.cnpjLoja);
        bool propriaNaLista = false;
        if (d.filiais) {
            for (int filial : *d.filiais) {
                if (filial == propria) {
                    propriaNaLista = true;
                    if (!r.dsAtivo)
                        continue;
                }
                insereFilial(t, filial, codigo, r.vlPrecoNovo, r.vlAtacadoNovo);
            }
        }
        if (!propriaNaLista && r.dsAtivo) {
            if (!propria)
                throw zv::Erro(MensagemFilialPropria);
            insereFilial(t, *propria, codigo, r.vlPrecoNovo, r.vlAtacadoNovo);
        }
    }

    gravaCodigosAdicionais(db, codigo, d.celulasCodigos);
    LogEventos::registra(d.dsEvento, QString::number(codigo), QString(), zv::Currency(), d.usuario, QStringLiteral("1"),
                         snapshotXml(db, codigo), db);
    if (notaMudou)
        gravaAlteracaoDescricaoSped(db, codigo, d.notaFiscalAnterior, zv::db::Relogio::agoraServidor(db).date());
    TDAOProduto::GravaFCI(t, codigo, numeroFciGravado(d.codigoFci));
    if (d.nuvem) {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo, false);
        if (!p)
            throw zv::Erro(QStringLiteral("O produto %1 não foi encontrado para a replicação.").arg(codigo));
        TNEGProduto::AlteraProdutoNuvem(*p, d.opcoes.informarRemarcacao);
    }
    // The price-change record commits with the change, or not at all.
    alteracao.Salvar();
    t.confirma();
}

std::optional<QString> outroComReferenciaInterna(const QSqlDatabase& db, const QString& referencia, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdCodigoDic, nmProduto FROM Produto WHERE cdCodigoDicBusca = "
                                          "zv_fold(:referencia) AND cdProduto <> :produto ORDER BY cdProduto"));
    q.param(QStringLiteral("referencia"), referencia).param(QStringLiteral("produto"), cdProduto);
    return primeiroValor(q, 1);
}

std::optional<QString> outroComReferenciaFabrica(const QSqlDatabase& db, const QString& referencia, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT cdProduto, nmProduto FROM Produto WHERE "
                                          "dsReferenciaBusca = zv_fold(:referencia) AND cdProduto <> :produto "
                                          "ORDER BY cdProduto"));
    q.param(QStringLiteral("referencia"), referencia).param(QStringLiteral("produto"), cdProduto);
    return primeiroValor(q, 1);
}

std::optional<QString> outroComCodigoBarras(const QSqlDatabase& db, const QString& codigoBarras, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE cdFabricante = :codigo "
                                          "AND cdProduto <> :produto ORDER BY cdProduto"));
    q.param(QStringLiteral("codigo"), codigoBarras).param(QStringLiteral("produto"), cdProduto);
    return primeiroValor(q, 1);
}

std::optional<QString> codigoComDescricao(const QSqlDatabase& db, const QString& descricao)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE dsNomeBusca = zv_fold(:nome) "
                                          "ORDER BY cdProduto"));
    q.param(QStringLiteral("nome"), descricao);
    return primeiroValor(q, 0);
}

bool naReducaoZDoMes(const QSqlDatabase& db, const QString& codigoBarras, const QDate& hoje)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT 1 FROM reducaoz_r5 WHERE dtmovimento BETWEEN :DT1 AND :DT2 AND "
                                          "dscodigoproduto = :CDPRODUTO"));
    q.param(QStringLiteral("DT1"), QDate(hoje.year(), hoje.month(), 1))
        .param(QStringLiteral("DT2"), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()))
        .param(QStringLiteral("CDPRODUTO"), codigoBarras);
    q.executa();
    return q.proxima();
}

int codigoSeguinte(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT MAX(cdProduto) FROM Produto"));
    q.executa();
    return (q.proxima() ? q.valor(0).toInt() : 0) + 1;
}

QList<int> filiaisDoProduto(const QSqlDatabase& db, int cdProduto)
{
    QList<int> filiais;
    zv::db::Consulta q(db, QStringLiteral("SELECT cdFilial FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO ORDER BY cdFilial"));
    q.executa({{"CDPRODUTO", cdProduto}});
    while (q.proxima())
        filiais << q.valor(0).toInt();
    return filiais;
}

} // namespace zv::cadprodutos
