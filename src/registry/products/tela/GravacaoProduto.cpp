#include "products/tela/GravacaoProduto.h"
#include "products/tela/AlteracoesProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/FilialPropria.h"

#include "domain/pessoas/NEGPEssoa.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/NumerosProduto.h"
#include "domain/produtos/NEGProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Referencias.h"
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

// The branches that carry a product as saved: the chosen ones, this store's own exactly while the
// product is active (added when the choice lacks it), so the branch rows and the active flag agree.
QList<int> filiaisDoProdutoSalvo(const DadosGravacao& d, bool ativo)
{
    const std::optional<int> propria = filialPropria(d.cnpjLoja);
    QList<int> escolhidas;
    bool propriaNaLista = false;
    for (int filial : d.filiais.value_or(QList<int>())) {
        if (filial == propria) {
            propriaNaLista = true;
            if (!ativo)
                continue;
        }
        escolhidas << filial;
    }
    if (!propriaNaLista && ativo) {
        if (!propria)
            throw zv::Erro(MensagemFilialPropria);
        escolhidas << *propria;
    }
    return escolhidas;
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

namespace {

// The rate code chosen, under a lock that keeps it until the product names it: one another station
// deleted since the choice (or that the look-up already refused) is refused by the save too.
void exigeAliquotaCadastrada(const QSqlDatabase& db, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCodTributacao FROM Aliquotas WHERE dsCodTributacao = :C")
                               + zv::db::dialeto::travaParaReferir(zv::db::motor(db)));
    q.executa({{"C", codigo}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("O código de alíquota \"%1\" não está cadastrado nas alíquotas. Escolha outro código.")
                           .arg(codigo));
}

} // namespace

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
    if (mestre.databaseName() == principal.databaseName() && mestre.hostName() == principal.hostName()
        && mestre.port() == principal.port())
        exigeAliquotaCadastrada(mestre, r.dsCodTributacao);
    insere(mestre, r, d.opcoes);
    // The unit, classification and tax codes chosen must still name their records: another
    // station may have deleted one since the choice (the change's copy save checks the same).
    // A product master in another database holds the products only: the registries are the store's.
    if (mestre.databaseName() == principal.databaseName() && mestre.hostName() == principal.hostName()
        && mestre.port() == principal.port())
        zv::db::exigeNomeadosExistem(mestre, QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), codigo}},
                                 {QStringLiteral("dsUnidade"), QStringLiteral("cdGrupo"), QStringLiteral("cdSubGrupo"),
                                  QStringLiteral("dsCodTributacao"), QStringLiteral("dsSituacaoTributaria"),
                                  QStringLiteral("cdClassificacaoFiscal"), QStringLiteral("cdIPI")},
                                 nomeDoProduto(codigo, r.nmProduto));
    gravaCodigosAdicionais(mestre, codigo, d.celulasCodigos);
    if (d.nuvem)
        for (int filial : filiaisDoProdutoSalvo(d, r.dsAtivo))
            insereFilial(t, filial, codigo, r.vlPreco, r.vlAtacado);
    inserePromocao(mestre, codigo, d.promocaoVarejo, d.promocaoAtacado);
    // The FCI number goes with the product, on the product master.
    TDAOProduto::GravaFCI(t, codigo, numeroFciGravado(d.codigoFci));
    t.confirma();
    return codigo;
}

QString nomeDoProduto(int cdProduto, const QString& nome)
{
    return QStringLiteral("o produto %1 - %2").arg(cdProduto).arg(nome.trimmed());
}

CopiaProduto copiaDoProduto(const QSqlDatabase& db, int cdProduto, bool nuvem)
{
    CopiaProduto c;
    c.cdProduto = cdProduto;
    c.linha.lido = copiaGuardada(db, cdProduto).value_or(zv::db::Colunas());
    if (nuvem)
        c.filiais = TDAOProduto::PrecosNasFiliais(db, cdProduto);
    return c;
}

void mostraNaCopia(CopiaProduto& c, const TRegistroProduto& mostrado, const OpcoesGravacao& opcoes,
                   const QStringList& celulasCodigos, const QString& fci)
{
    c.linha.mostrado = copiaDoRegistro(mostrado, opcoes);
    c.codigos = codigosDasCelulas(celulasCodigos);
    c.fci = numeroFciGravado(fci);
}

namespace {

// The branch rows a change leaves: the branches of the saved product; a branch already carrying
// the product keeps its prices unless the user changed the product's pending prices, a new one
// takes them.
QList<TDAOProduto::TPrecoFilial> filiaisDaAlteracao(const DadosGravacao& d, const TRegistroProduto& r,
                                                     const QList<TDAOProduto::TPrecoFilial>& carregadas,
                                                     bool precoMudou)
{
    const QList<int> escolhidas = filiaisDoProdutoSalvo(d, r.dsAtivo);
    const TDAOProduto::TPrecoFilial novo{0, zv::Currency::deDouble(r.vlPrecoNovo), zv::Currency::deDouble(r.vlAtacadoNovo)};
    QList<TDAOProduto::TPrecoFilial> novas;
    for (int filial : escolhidas) {
        TDAOProduto::TPrecoFilial f = novo;
        f.cdFilial = filial;
        for (const TDAOProduto::TPrecoFilial& c : carregadas)
            if (c.cdFilial == filial && !precoMudou)
                f = c;
        novas << f;
    }
    return novas;
}

// The FCI number, when the user changed it from the one loaded: refused when another station
// stored a third number meanwhile.
void gravaFciAlterado(zv::db::Transacao& t, int cdProduto, const QString& carregado, const QString& novo,
                      const QString& registro)
{
    if (novo == carregado)
        return;
    const auto atual = zv::db::leLinhaTravada(t.db(), QStringLiteral("FCI"), {{QStringLiteral("cdproduto"), cdProduto}},
                                              {QStringLiteral("cdControleFCI")});
    const QString guardado = atual ? atual->value(QStringLiteral("cdControleFCI")).toString().trimmed() : QString();
    if (guardado != carregado && guardado != novo)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro);
    TDAOProduto::GravaFCI(t, cdProduto, novo);
}

} // namespace

void gravaProdutoAlterado(const QSqlDatabase& db, DadosGravacao d, int codigoAnterior, const CopiaProduto& copia,
                          TProdutoAlterado& alteracao)
{
    const int codigo = d.registro.cdProduto;
    const QString registro =
        nomeDoProduto(codigoAnterior, copia.linha.lido.value(QStringLiteral("nmProduto"), d.registro.nmProduto).toString());
    // The invoice description as typed, before the row's own rules.
    const bool notaMudou = d.registro.dsProdutoNota.trimmed() != d.notaFiscalAnterior.trimmed();
    d.registro.dtAlteracao = zv::db::Relogio::agoraServidor(db).date();
    const TRegistroProduto r = normaliza(d.registro, d.opcoes, false);
    // The copy as the user left it, over the columns a change writes; refused before the
    // transaction when one of its numbers is not one a product takes.
    const zv::db::Colunas todas = copiaDoRegistro(d.registro, d.opcoes);
    zv::db::Colunas novo;
    QList<std::pair<QString, QVariant>> numeros;
    for (const QString& c : colunasDaAlteracao(d.opcoes)) {
        novo.insert(c, todas.value(c));
        numeros.append({c, todas.value(c)});
    }
    zv::dominio::verificaNumerosProduto(numeros);
    zv::db::Colunas comAlteracao{{QStringLiteral("dtAlteracao"), r.dtAlteracao}, {QStringLiteral("cdOperador"), r.cdOperador}};
    if (!d.opcoes.campoSusVisivel)
        comAlteracao.insert(QStringLiteral("cdSus"), r.cdSus);

    zv::db::Transacao t(db);
    // Another workstation's save of a product waits until this change ends.
    zv::db::travaAteOFim(db, TravaCodigoProduto);
    verificaCodigoBarras(db, r.cdFabricante, codigo);
    garanteUnidadeServico(db);
    if (novo.value(QStringLiteral("dsCodTributacao")).toString().trimmed()
        != copia.linha.mostrado.value(QStringLiteral("dsCodTributacao")).toString().trimmed())
        exigeAliquotaCadastrada(db, novo.value(QStringLiteral("dsCodTributacao")).toString());
    const QString compra = QStringLiteral("vlCompra"), varejo = QStringLiteral("vlPreco"), atacado = QStringLiteral("vlAtacado");
    const TDAOProduto::TGravacaoCopia g =
        TDAOProduto::GravaCopia(t, codigoAnterior, copia.linha, novo, registro, comAlteracao, {compra, varejo, atacado});

    if (d.nuvem) {
        const bool precoMudou = g.alteradas.contains(QStringLiteral("vlPrecoNovo"))
            || g.alteradas.contains(QStringLiteral("vlAtacadoNovo"));
        // Only the rows of registered branches: a row of a code that is no branch stays as it is.
        QList<int> filiais;
        for (const TPessoa& f : TNEGPEssoa::getPessoas({tpFilial}))
            filiais << f.codigo();
        QList<TDAOProduto::TPrecoFilial> carregadas;
        for (const TDAOProduto::TPrecoFilial& f : copia.filiais.value_or(QList<TDAOProduto::TPrecoFilial>()))
            if (filiais.contains(f.cdFilial))
                carregadas << f;
        TDAOProduto::GravaFiliaisAlteradas(t, codigo, carregadas, filiaisDaAlteracao(d, r, carregadas, precoMudou), registro);
    }

    TDAOProduto::GravaCodigosAdicionaisAlterados(t, codigo, copia.codigos, codigosDasCelulas(d.celulasCodigos), registro);
    LogEventos::registra(d.dsEvento, QString::number(codigo), QString(), zv::Currency(), d.usuario, QStringLiteral("1"),
                         snapshotXml(db, codigo), db);
    if (notaMudou)
        gravaAlteracaoDescricaoSped(db, codigo, d.notaFiscalAnterior, zv::db::Relogio::agoraServidor(db).date());
    gravaFciAlterado(t, codigo, copia.fci, numeroFciGravado(d.codigoFci), registro);
    if (d.nuvem) {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo, false);
        if (!p)
            throw zv::Erro(QStringLiteral("O produto %1 não foi encontrado para a replicação.").arg(codigo));
        TNEGProduto::AlteraProdutoNuvem(*p, d.opcoes.informarRemarcacao);
    }
    // The price-change record holds the prices the user changed, from the values this change
    // replaced (read under the row's lock); a price the user left has no row, whatever another
    // station stored meanwhile.
    const auto guardado = [&](const QString& c) { return zv::Currency::paraQuatroCasas(g.guardado.value(c).toDouble()); };
    alteracao.setprecoCompraAntigo(guardado(compra));
    alteracao.setprecoVarejoAntigo(guardado(varejo));
    alteracao.setprecoAtacadoAntigo(guardado(atacado));
    if (!g.alteradas.contains(compra))
        alteracao.setprecoCompraNovo(alteracao.precoCompraAntigo());
    const bool pendentes = d.opcoes.informarRemarcacao;
    if (!g.alteradas.contains(pendentes ? QStringLiteral("vlPrecoNovo") : varejo))
        alteracao.setprecoVarejoNovo(alteracao.precoVarejoAntigo());
    if (!g.alteradas.contains(pendentes ? QStringLiteral("vlAtacadoNovo") : atacado))
        alteracao.setprecoAtacadoNovo(alteracao.precoAtacadoAntigo());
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
