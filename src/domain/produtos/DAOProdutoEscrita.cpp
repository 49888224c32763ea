// Product writes: the whole row with its promotion row and formula, the cloud change table
// ProdutoAlteracoes (with its queue of rows still to send), the stock write-offs, the tax-data
// update and the formula removal.
#include "domain/produtos/DAOProduto.h"

#include "domain/comum/Dominio.h"
#include "platform/core/LimiteNumero.h"
#include "domain/produtos/NumerosProduto.h"
#include "frame/data/Conexoes.h"
#include "frame/data/DModulo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QStringList>
#include <utility>

using zv::db::Consulta;
using zv::db::Transacao;
using zv::dominio::conexao;

namespace {

// ---- values as the columns take them ----

QVariant simOuNao(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// A DATE column: the day of a moment, null when there is none.

template <class T>
QVariant codigoOuNulo(const std::optional<T>& o)
{
    return o ? QVariant(o->codigo()) : QVariant();
}

QVariant unidadeDe(const TDOMProduto& p) { return p.unidade() ? QVariant(p.unidade()->unidade()) : QVariant(); }
QVariant ncmCodigo(const TDOMProduto& p) { return p.ncm() ? QVariant(p.ncm()->codigo()) : QVariant(); }
QVariant ncmTexto(const TDOMProduto& p) { return p.ncm() ? QVariant(p.ncm()->ncm()) : QVariant(); }
// Shelf life: null (keep the stored one) when below 1.
QVariant validade(const TDOMProduto& p) { return p.nrDiasValidade() < 1 ? QVariant() : QVariant(p.nrDiasValidade()); }

// Binds every value and answers the statement, ready to run.
void liga(Consulta& q, const QList<std::pair<QString, QVariant>>& valores)
{
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
}

// ---- the product row ----

template <class T>
std::optional<int> codigoOpcional(const std::optional<T>& o)
{
    return o ? std::optional<int>(o->codigo()) : std::nullopt;
}

// The entity as the column map writes it.
TLinhaProduto linhaDe(const TDOMProduto& p)
{
    TLinhaProduto l;
    l.cdProduto = p.cdProduto();
    l.nmProduto = p.descricao();
    l.vlPreco = p.vlPreco();
    l.vlAtacado = p.vlAtacado();
    l.vlPrecoNovo = p.vlPrecoNovo();
    l.vlAtacadoNovo = p.vlAtacadoNovo();
    l.dsProdutoNota = p.descricaoNota();
    l.dsSituacaoTributaria = p.cst();
    l.cdClassificacaoFiscal = p.ncm() ? std::optional<int>(p.ncm()->codigo()) : std::nullopt;
    l.dsMercosul = p.ncm() ? std::optional<QString>(p.ncm()->ncm()) : std::nullopt;
    l.cdSubGrupo = codigoOpcional(p.Subgrupo());
    l.dsReferencia = p.referenciaFabrica();
    l.cdGrupo = codigoOpcional(p.Grupo());
    l.vlCompra = p.vlCompra();
    l.cdCodigoDic = p.referenciaInterna();
    l.cdPessoa = codigoOpcional(p.Fornecedor());
    l.cdPessoa_1 = codigoOpcional(p.Fabricante());
    l.dsUnidade = p.unidade() ? std::optional<QString>(p.unidade()->unidade()) : std::nullopt;
    l.dsAtivo = p.dsAtivo();
    l.cdFabricante = p.codigoBarras();
    l.nrQtdreal = p.nrQtdReal();
    l.nrQtdContab = p.nrQtdContab();
    l.nrQtdMinima = p.nrQtdMinima();
    l.nrQtdMaxima = p.nrQtdMaxima();
    l.dtCompra = p.dtCompra().isValid() ? p.dtCompra().date() : QDate();
    l.dsPrateleira = p.prateleira();
    l.nrMargem = p.nrMargem().paraDouble();
    l.nrPeso = p.nrPeso();
    l.dsEmbalagem = p.dsEmbalagem();
    l.vlCustoMedio = p.vlCustoMedio();
    l.nrIpi = p.nrIPI();
    l.nrIcms = p.nrIcms();
    l.nrFrete = p.nrFrete();
    l.dsCodTributacao = p.dsSituacaoTributaria();
    l.nrOutrosImpostos = p.nrOutrosImpostos();
    l.nrCustoFixo = p.nrCustoFixo();
    l.nrIcmsSub = p.nrIcmsSub();
    l.nrPesoBruto = p.nrPesoBruto();
    l.nrMargemAtacado = p.nrMargemAtacado().paraDouble();
    // The product row names the promotion flags the other way from the promotion row.
    l.dsPromocao = p.dsPromocaoAtacado();
    l.dsPromocaoVarejo = p.dsPromocao();
    l.nrMarkup_A = p.ValorMarkupA();
    l.nrMarkup_V = p.ValorMarkupV();
    l.nrCustofinal_v = p.nrCustoFinal_v();
    l.nrCustofinal_a = p.nrCustoFinal_a();
    l.Margteorica = p.margTeorica();
    l.nrCustoAquisicao = p.nrCustoAquisicao().paraDouble();
    l.MVAST = p.MVAST();
    l.MVASTRET = p.MVASTRET();
    l.FlagMvast = p.FlagMVAST();
    l.dsCFOPD = p.dsCFOPD();
    l.dsCFOPF = p.dsCFOPF();
    l.nrRedIcmsCompra = p.nrRedIcmsCompra();
    l.DISTRED = p.DISTRED();
    l.dsCFOPEntD = p.dsCFOPEntD();
    l.dsCFOPEntF = p.dsCFOPEntF();
    l.vlCustoAvulso = p.vlCustoAvulso();
    bool ok = false;
    const int ocultar = p.dsOcultarLote().trimmed().toInt(&ok);
    l.dsOcultarLote = ok ? std::optional<int>(ocultar) : std::nullopt;
    l.nrCustoFinal_A_antes = p.nrCustoFinal_A_Antes();
    l.nrCustoFinal_V_Antes = p.nrCustoFinal_V_Antes();
    l.nrMargem_V_Antes = p.nrMargem_V_Antes();
    l.nrMargem_A_Antes = p.nrMargem_A_Antes();
    l.vlCompra_Antes = p.vlCompra_Antes();
    l.nrMarkup_V_Antes = p.nrMarkup_V_Antes();
    l.nrMarkup_A_Antes = p.nrMarkup_A_Antes();
    l.nrDiasValidade = p.nrDiasValidade();
    l.dsEspecificacao = p.especificacao();
    return l;
}

// The columns the insert and the change share.
const QStringList& colunasBase()
{
    static const QStringList c = {
        QStringLiteral("nmProduto"), QStringLiteral("vlPreco"), QStringLiteral("vlAtacado"), QStringLiteral("vlPrecoNovo"),
        QStringLiteral("vlAtacadoNovo"), QStringLiteral("dsProdutoNota"), QStringLiteral("dsSituacaoTributaria"),
        QStringLiteral("cdClassificacaoFiscal"), QStringLiteral("dsMercosul"), QStringLiteral("cdSubGrupo"),
        QStringLiteral("dsReferencia"), QStringLiteral("cdGrupo"), QStringLiteral("vlCompra"), QStringLiteral("cdCodigoDic"),
        QStringLiteral("cdPessoa"), QStringLiteral("cdPessoa_1"), QStringLiteral("dsUnidade"), QStringLiteral("dsAtivo"),
        QStringLiteral("cdFabricante"),
    };
    return c;
}

// The store's own columns: stock, costs, margins, markups, taxes, CFOPs and promotion flags. A
// branch import leaves them alone.
const QStringList& colunasDaLoja()
{
    static const QStringList c = {
        QStringLiteral("nrQtdreal"), QStringLiteral("nrQtdContab"), QStringLiteral("nrQtdMinima"), QStringLiteral("nrQtdMaxima"),
        QStringLiteral("dtCompra"), QStringLiteral("dsPrateleira"), QStringLiteral("nrMargem"), QStringLiteral("nrPeso"),
        QStringLiteral("dsEmbalagem"), QStringLiteral("vlCustoMedio"), QStringLiteral("nrIpi"), QStringLiteral("nrIcms"),
        QStringLiteral("nrFrete"), QStringLiteral("dsCodTributacao"), QStringLiteral("nrOutrosImpostos"),
        QStringLiteral("nrCustoFixo"), QStringLiteral("nrIcmsSub"), QStringLiteral("nrPesoBruto"),
        QStringLiteral("nrMargemAtacado"), QStringLiteral("dsPromocao"), QStringLiteral("dsPromocaoVarejo"),
        QStringLiteral("nrMarkup_A"), QStringLiteral("nrMarkup_V"), QStringLiteral("nrCustofinal_v"),
        QStringLiteral("nrCustofinal_a"), QStringLiteral("Margteorica"), QStringLiteral("nrCustoAquisicao"),
        QStringLiteral("MVAST"), QStringLiteral("MVASTRET"), QStringLiteral("FlagMvast"), QStringLiteral("dsCFOPD"),
        QStringLiteral("dsCFOPF"), QStringLiteral("nrRedIcmsCompra"), QStringLiteral("DISTRED"), QStringLiteral("dsCFOPEntD"),
        QStringLiteral("dsCFOPEntF"), QStringLiteral("vlCustoAvulso"), QStringLiteral("dsOcultarLote"),
        QStringLiteral("nrCustoFinal_A_antes"), QStringLiteral("nrCustoFinal_V_Antes"), QStringLiteral("nrMargem_V_Antes"),
        QStringLiteral("nrMargem_A_Antes"), QStringLiteral("vlCompra_Antes"), QStringLiteral("nrMarkup_V_Antes"),
        QStringLiteral("nrMarkup_A_Antes"),
    };
    return c;
}

TLinhaPromocao linhaPromocao(const TDOMProduto& p, int cdProduto)
{
    TLinhaPromocao l;
    l.cdProduto = cdProduto;
    l.vlPreco = p.PrecoPromocao();
    l.dtInicio = p.dtInicioPromocao().date();
    l.dtFim = p.dtFimPromocao().date();
    l.dsPromocao = p.dsPromocao();
    l.vlAtacado = p.AtacadoPromocao();
    l.dtInicioAtacado = p.dtInicioPromocaoAtacado().date();
    l.dtFimAtacado = p.dtFimPromocaoAtacado().date();
    l.dsPromocaoAtacado = p.dsPromocaoAtacado();
    return l;
}

// The numbers and texts a save writes, refused before its transaction when no column can take
// them (a text too long names its field on both engines).
void verificaNumerosDoProduto(const TDOMProduto& p, bool daLoja)
{
    const TLinhaProduto linha = linhaDe(p);
    const auto base = TDAOProduto::ValoresLinha(linha, colunasBase() + QStringList{QStringLiteral("dsEspecificacao")});
    zv::dominio::verificaNumerosProduto(base);
    zv::dominio::verificaTextosProduto(base);
    if (p.tipoComposicao() != TTipoComposicaoProduto::simples && p.formula()) {
        const QList<TIngredientes>& lista = p.formula()->listaIngredientes();
        for (int i = 0; i < lista.size() && i < TFormula::TamanhoLista && !lista[i].nmProduto.isEmpty(); ++i)
            zv::exigeNumero(lista[i].quantidade, QStringLiteral("Quantidade de %1 na fórmula").arg(lista[i].nmProduto));
    }
    if (!daLoja)
        return;
    const auto daLojaValores = TDAOProduto::ValoresLinha(linha, colunasDaLoja());
    zv::dominio::verificaNumerosProduto(daLojaValores);
    zv::dominio::verificaTextosProduto(daLojaValores);
    zv::exigeNumero(p.PrecoPromocao(), QStringLiteral("Preço de promoção"));
    zv::exigeNumero(p.AtacadoPromocao(), QStringLiteral("Preço de promoção no atacado"));
}

// The formula of a fabricated or composed product, rewritten whole: its entries from the first
// up to the first one without a name.
void gravaFormula(const QSqlDatabase& db, const TDOMProduto& p, int cdProduto)
{
    if (p.tipoComposicao() == TTipoComposicaoProduto::simples || !p.formula())
        return;
    zv::db::executa(db, QStringLiteral("DELETE FROM Formula WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", cdProduto}});
    const QList<TIngredientes>& lista = p.formula()->listaIngredientes();
    for (int i = 0; i < lista.size() && i < TFormula::TamanhoLista; ++i) {
        if (lista[i].nmProduto.isEmpty())
            break;
        zv::db::executa(db,
                        QStringLiteral("INSERT INTO Formula (cdProdFormula, nrQtd, cdProduto) VALUES (:CDPRODFORMULA, :NRQTD, :CDPRODUTO)"),
                        {{"CDPRODFORMULA", lista[i].cdproduto}, {"NRQTD", lista[i].quantidade}, {"CDPRODUTO", cdProduto}});
        // The ingredient must still be a product: another station may have deleted it since the
        // formula was put together.
        zv::db::exigeNomeadosExistem(db, QStringLiteral("Formula"),
                                     {{QStringLiteral("cdProduto"), cdProduto}, {QStringLiteral("cdProdFormula"), lista[i].cdproduto}},
                                     {QStringLiteral("cdProdFormula")}, QStringLiteral("a fórmula do produto %1").arg(cdProduto));
    }
}

// ---- the cloud change row ----

// The cloud row's values, in the order the change counts its steps (the store's shelf text and
// purchase price come last, uncounted). A re-marking sends the new prices.
QList<std::pair<QString, QVariant>> linhaNuvem(const TDOMProduto& p, bool remarcacao)
{
    return {
        {QStringLiteral("CDPRODUTO"), p.cdProduto()},
        {QStringLiteral("NMPRODUTO"), p.descricao()},
        {QStringLiteral("DSPRODUTONOTA"), p.descricaoNota()},
        {QStringLiteral("dsTIPO_ITEM"), p.dsTIPO_ITEM()},
        {QStringLiteral("DSSITUACAOTRIBUTARIA"), p.cst()},
        {QStringLiteral("DSMERCOSUL"), ncmTexto(p)},
        {QStringLiteral("nrDiasValidade"), validade(p)},
        {QStringLiteral("CDCLASSIFICACAOFISCAL"), ncmCodigo(p)},
        {QStringLiteral("CDGRUPO"), codigoOuNulo(p.Grupo())},
        {QStringLiteral("CDSUBGRUPO"), codigoOuNulo(p.Subgrupo())},
        {QStringLiteral("CDPESSOA"), codigoOuNulo(p.Fornecedor())},
        {QStringLiteral("CDPESSOA_1"), codigoOuNulo(p.Fabricante())},
        {QStringLiteral("DSREFERENCIA"), p.referenciaFabrica()},
        {QStringLiteral("CDCODIGODIC"), p.referenciaInterna()},
        {QStringLiteral("CDFABRICANTE"), p.codigoBarras()},
        {QStringLiteral("DSUNIDADE"), unidadeDe(p)},
        {QStringLiteral("DSPRATELEIRA"), p.prateleira()},
        {QStringLiteral("DSCODTRIBUTACAO"), p.dsSituacaoTributaria()},
        {QStringLiteral("DSCFOPD"), p.dsCFOPD()},
        {QStringLiteral("DSCFOPF"), p.dsCFOPF()},
        {QStringLiteral("DSCFOPENTD"), p.dsCFOPEntD()},
        {QStringLiteral("DSCFOPENTF"), p.dsCFOPEntF()},
        {QStringLiteral("NRPESO"), p.nrPeso()},
        {QStringLiteral("NRPESOBRUTO"), p.nrPesoBruto()},
        {QStringLiteral("DSEMBALAGEM"), p.dsEmbalagem()},
        {QStringLiteral("DSOCULTARLOTE"), zv::dominio::inteiroOuNulo(p.dsOcultarLote())},
        {QStringLiteral("VLPRECO"), remarcacao ? p.vlPrecoNovo() : p.vlPreco()},
        {QStringLiteral("VLATACADO"), remarcacao ? p.vlAtacadoNovo() : p.vlAtacado()},
        {QStringLiteral("DSATIVO"), simOuNao(p.dsAtivo())},
        {QStringLiteral("DSCAMINHO"), zv::dominio::nuloSeVazio(p.dsCaminho())},
        {QStringLiteral("VLCOMPRA"), p.vlCompra()},
    };
}

void insereNuvem(const QSqlDatabase& db, const TDOMProduto& p, bool remarcacao)
{
    const auto linha = linhaNuvem(p, remarcacao);
    QStringList colunas, marcas;
    for (const auto& c : linha) {
        colunas << c.first;
        marcas << QLatin1Char(':') + c.first;
    }
    Consulta q(db, QStringLiteral("INSERT INTO ProdutoAlteracoes (%1) VALUES (%2)")
                       .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    liga(q, linha);
    q.executa();
}

// Updates the product's cloud row, or inserts it when there is none. A failure of the update names
// the product and the step reached ("… Produto Cod. 7 - Cod. Field:30").
void alteraNuvem(const QSqlDatabase& db, const TDOMProduto& p, bool remarcacao)
{
    if (!zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM ProdutoAlteracoes WHERE cdProduto = :CDPRODUTO"),
                         {{"CDPRODUTO", p.cdProduto()}})
             .isValid()) {
        insereNuvem(db, p, remarcacao);
        return;
    }
    int passo = 0;
    try {
        const auto linha = linhaNuvem(p, remarcacao);
        QStringList sets;
        for (const auto& c : linha) {
            if (c.first == QLatin1String("CDPRODUTO"))
                continue;
            sets << (c.first == QLatin1String("nrDiasValidade")
                         ? QStringLiteral("nrDiasValidade = COALESCE(:nrDiasValidade, nrDiasValidade)")
                         : c.first + QStringLiteral(" = :") + c.first);
        }
        Consulta q(db);
        q.prepara(QStringLiteral("UPDATE ProdutoAlteracoes SET %1 WHERE cdProduto = :CDPRODUTO").arg(sets.join(QStringLiteral(", "))));
        passo = 1;
        for (const auto& [nome, valor] : linha) {
            q.param(nome, valor);
            if (nome != QLatin1String("DSCAMINHO") && nome != QLatin1String("VLCOMPRA"))
                ++passo;
        }
        q.executa();
    } catch (const std::exception& e) {
        throw zv::Erro(zv::mensagemDe(e) + QStringLiteral(" Produto Cod. ") + QString::number(p.cdProduto()) +
                           QStringLiteral(" - Cod. Field:") + QString::number(passo),
                       zv::detalheDe(e));
    }
}

// The product as the cloud row needs it, read from the store's own row (the resend of a queued
// row sends the product's current data).
std::optional<TDOMProduto> produtoParaNuvem(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db, QStringLiteral(
                       "SELECT cdProduto, nmProduto, dsProdutoNota, dsTIPO_ITEM, dsSituacaoTributaria, dsMercosul,\n"
                       "  nrDiasValidade, cdClassificacaoFiscal, cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1, dsReferencia,\n"
                       "  cdCodigoDic, cdFabricante, dsUnidade, dsPrateleira, dsCodTributacao, dsCFOPD, dsCFOPF,\n"
                       "  dsCFOPEntD, dsCFOPEntF, nrPeso, nrPesoBruto, dsEmbalagem, dsOcultarLote, vlPreco, vlAtacado,\n"
                       "  vlPrecoNovo, vlAtacadoNovo, dsAtivo, dsCaminho, vlCompra\n"
                       "FROM Produto WHERE cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    const auto txt = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toString(); };
    const auto num = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toDouble(); };
    const auto cod = [&](const char* c) -> std::optional<int> {
        const QVariant v = q.valor(QString::fromLatin1(c));
        if (v.isNull())
            return std::nullopt;
        return v.toInt();
    };
    TDOMProduto p(cdProduto, txt("nmProduto"));
    p.setdescricaoNota(txt("dsProdutoNota"));
    p.setdsTIPO_ITEM(txt("dsTIPO_ITEM"));
    p.setcst(txt("dsSituacaoTributaria"));
    p.setnrDiasValidade(q.valor(QStringLiteral("nrDiasValidade")).toInt());
    if (const auto ncm = cod("cdClassificacaoFiscal")) {
        TNcm n;
        n.setcodigo(*ncm);
        n.setncm(txt("dsMercosul"));
        p.setncm(n);
    }
    if (const auto c = cod("cdGrupo"))
        p.setGrupo(TGrupo(*c, QString(), false));
    if (const auto c = cod("cdSubGrupo"))
        p.setSubgrupo(TSubgrupo(*c, QString()));
    if (const auto c = cod("cdPessoa")) {
        TFornecedor f;
        f.setcodigo(*c);
        p.setFornecedor(f);
    }
    if (const auto c = cod("cdPessoa_1")) {
        TFabricante f;
        f.setcodigo(*c);
        p.setFabricante(f);
    }
    p.setreferenciaFabrica(txt("dsReferencia"));
    p.setreferenciaInterna(txt("cdCodigoDic"));
    p.setcodigoBarras(txt("cdFabricante"));
    if (!q.valor(QStringLiteral("dsUnidade")).isNull()) {
        TUnidade u;
        u.setunidade(txt("dsUnidade"));
        p.setunidade(u);
    }
    p.setprateleira(txt("dsPrateleira"));
    p.setdsSituacaoTributaria(txt("dsCodTributacao"));
    p.setdsCFOPD(txt("dsCFOPD"));
    p.setdsCFOPF(txt("dsCFOPF"));
    p.setdsCFOPEntD(txt("dsCFOPEntD"));
    p.setdsCFOPEntF(txt("dsCFOPEntF"));
    p.setnrPeso(num("nrPeso"));
    p.setnrPesoBruto(num("nrPesoBruto"));
    p.setdsEmbalagem(txt("dsEmbalagem"));
    p.setdsOcultarLote(txt("dsOcultarLote"));
    p.setvlPreco(num("vlPreco"));
    p.setvlAtacado(num("vlAtacado"));
    p.setvlPrecoNovo(num("vlPrecoNovo"));
    p.setvlAtacadoNovo(num("vlAtacadoNovo"));
    p.setdsAtivo(zv::dominio::flagS(q.valor(QStringLiteral("dsAtivo"))));
    p.setdsCaminho(txt("dsCaminho"));
    p.setvlCompra(num("vlCompra"));
    return p;
}

// The cloud database when it is another database than the store's; none when the cloud row goes
// to the store's own database (the same database, no data module, or a connection of a worker
// thread, which may not use the data module's ConexaoWEB). Opening the cloud connection may fail.
std::optional<QSqlDatabase> outraBaseNuvem(const QSqlDatabase& principal)
{
    if (!DModulo || principal.connectionName() != QLatin1String(NomesConexao::Principal))
        return std::nullopt;
    const QSqlDatabase web = DModulo->abreConexaoWEB();
    if (zv::db::identidade(web) == zv::db::identidade(principal))
        return std::nullopt;
    return web;
}

void enfileira(const QSqlDatabase& principal, int cdProduto, bool remarcacao)
{
    zv::db::Transacao t(principal);
    zv::db::executa(principal,
                    QStringLiteral("INSERT INTO ProdutoAlteracoesPendente (cdProduto, remarcacao, momento) "
                                   "VALUES (:cdProduto, :remarcacao, :momento) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET remarcacao = EXCLUDED.remarcacao, momento = EXCLUDED.momento"),
                    {{"cdProduto", cdProduto}, {"remarcacao", remarcacao ? 1 : 0},
                     {"momento", zv::db::Relogio::agoraServidor(principal)}});
    t.confirma();
}

void retiraDaFila(const QSqlDatabase& principal, int cdProduto)
{
    zv::db::Transacao t(principal);
    zv::db::executa(principal, QStringLiteral("DELETE FROM ProdutoAlteracoesPendente WHERE cdProduto = :cdProduto"),
                    {{"cdProduto", cdProduto}});
    t.confirma();
}

using EscritaNuvem = void (*)(const QSqlDatabase&, const TDOMProduto&, bool);

// Writes the product's cloud row so that it never commits without the product's own change:
//  - on the store's database: in the caller's transaction (or one of its own);
//  - on another cloud database, with a transaction open on the store's connection: queued inside
//    that transaction (it goes with the product's commit, or with its rollback); the resend sends it;
//  - on another cloud database after the product's commit: written there at once; a failure keeps
//    the product queued for the resend and reaches the caller naming the product.
void gravaNuvem(const TDOMProduto& p, bool remarcacao, EscritaNuvem escreve)
{
    const QSqlDatabase principal = conexao();
    // The product stays queued for the resend; the caller hears why it was not sent now.
    const auto falhou = [&](const std::exception& e) {
        enfileira(principal, p.cdProduto(), remarcacao);
        return zv::Erro(QStringLiteral("Não foi possível enviar o produto %1 para a nuvem; o envio será repetido. Motivo: %2")
                            .arg(p.cdProduto())
                            .arg(zv::mensagemDe(e)),
                        zv::detalheDe(e));
    };
    std::optional<QSqlDatabase> web;
    try {
        web = outraBaseNuvem(principal);
    } catch (const std::exception& e) {
        throw falhou(e);
    }
    if (!web) {
        Transacao t(principal);
        escreve(principal, p, remarcacao);
        t.confirma();
        return;
    }
    if (Transacao::aberta(principal)) {
        enfileira(principal, p.cdProduto(), remarcacao);
        return;
    }
    try {
        Transacao t(*web);
        escreve(*web, p, remarcacao);
        t.confirma();
    } catch (const std::exception& e) {
        throw falhou(e);
    }
    // Sent: an older queued row of the product is answered by this one.
    retiraDaFila(principal, p.cdProduto());
}

} // namespace

void TDAOProduto::InserirProduto(TDOMProduto& Produto, bool isImportacaoFilial)
{
    verificaNumerosDoProduto(Produto, true);
    Transacao t(conexao());
    InserirProduto(t, Produto, isImportacaoFilial);
    t.confirma();
}

void TDAOProduto::InserirProduto(Transacao& t, TDOMProduto& Produto, bool isImportacaoFilial)
{
    verificaNumerosDoProduto(Produto, true);
    const QSqlDatabase& db = t.db();
    // A code already taken gives way to the largest code plus one, which the product then carries.
    int codigo = Produto.cdProduto();
    if (zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :CDPRODUTO"),
                        {{"CDPRODUTO", codigo}})
            .isValid())
        codigo = ProximoCodigo(t);

    TLinhaProduto linha = linhaDe(Produto);
    linha.cdProduto = codigo;
    linha.dtCadastro = zv::db::Relogio::agoraServidor(db).date();
    // A branch's product arrives without this store's stock and average cost.
    if (isImportacaoFilial)
        linha.nrQtdreal = linha.nrQtdContab = linha.vlCustoMedio = 0.0;
    InsereLinha(t, linha,
                colunasBase() + colunasDaLoja()
                    + QStringList{QStringLiteral("cdProduto"), QStringLiteral("dtCadastro"), QStringLiteral("nrDiasValidade"),
                                  QStringLiteral("dsEspecificacao")});

    InserePromocao(t, linhaPromocao(Produto, codigo));

    gravaFormula(db, Produto, codigo);
    Produto.setcdProduto(codigo);
}

void TDAOProduto::AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial)
{
    verificaNumerosDoProduto(Produto, !isImportacaoFilial);
    Transacao t(conexao());
    AlteraProduto(t, Produto, isImportacaoFilial);
    t.confirma();
}

void TDAOProduto::AlteraProduto(Transacao& t, const TDOMProduto& Produto, bool isImportacaoFilial)
{
    verificaNumerosDoProduto(Produto, !isImportacaoFilial);
    const QSqlDatabase& db = t.db();
    TEscritaProduto escrita;
    escrita.colunas = colunasBase();
    if (!isImportacaoFilial)
        escrita.colunas += colunasDaLoja();
    // An empty free-text description and a shelf life below 1 keep what is stored; so does a unit
    // the product was loaded without (a code the units registry has no row of, as an old database
    // or a direct import holds): a whole-row save never erases it.
    escrita.mantidasSeVazias = {QStringLiteral("dsEspecificacao"), QStringLiteral("nrDiasValidade"), QStringLiteral("dsUnidade")};
    escrita.colunas += QStringList{QStringLiteral("dsEspecificacao"), QStringLiteral("nrDiasValidade")}; // dsUnidade is a base column
    AlteraLinha(t, linhaDe(Produto), Produto.cdProduto(), escrita);

    if (!isImportacaoFilial) {
        AlteraPromocao(t, linhaPromocao(Produto, Produto.cdProduto()));    }
    gravaFormula(db, Produto, Produto.cdProduto());
}

void TDAOProduto::ExcluiRegistrosNuvem(Transacao& t, int cdProduto)
{
    zv::db::executa(t.db(), QStringLiteral("DELETE FROM ProdutoAlteracoesPendente WHERE cdProduto = :c"), {{"c", cdProduto}});
    zv::db::executa(t.db(), QStringLiteral("DELETE FROM ProdutoAlteracoes WHERE cdProduto = :c"), {{"c", cdProduto}});
}

void TDAOProduto::InserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
{
    gravaNuvem(Produto, Remarcacao, insereNuvem);
}

void TDAOProduto::AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
{
    gravaNuvem(Produto, Remarcacao, alteraNuvem);
}

int TDAOProduto::reenviaAlteracoesNuvem()
{
    const QSqlDatabase principal = conexao();
    QList<std::pair<int, bool>> fila;
    {
        Consulta q(principal, QStringLiteral("SELECT cdProduto, remarcacao FROM ProdutoAlteracoesPendente ORDER BY momento NULLS FIRST, cdProduto"));
        q.executa();
        while (q.proxima())
            fila.append({q.valor(0).toInt(), q.valor(1).toInt() != 0});
    }
    if (fila.isEmpty())
        return 0;
    std::optional<QSqlDatabase> web;
    try {
        web = outraBaseNuvem(principal);
    } catch (const std::exception&) {
        return int(fila.size()); // the cloud does not answer: everything stays queued
    }
    const QSqlDatabase destino = web ? *web : principal;
    int restantes = 0;
    for (const auto& [cdProduto, remarcacao] : fila) {
        try {
            // A product removed meanwhile has nothing left to send.
            if (const auto p = produtoParaNuvem(principal, cdProduto)) {
                Transacao t(destino);
                alteraNuvem(destino, *p, remarcacao);
                t.confirma();
            }
            retiraDaFila(principal, cdProduto);
        } catch (const std::exception&) {
            ++restantes;
        }
    }
    return restantes;
}

bool TDAOProduto::updateProdutoNCMAliquotaICMS(const TDOMProduto& produto)
{
    if (produto.dsIPPT() != QLatin1String("T") && produto.dsIPPT() != QLatin1String("P"))
        return true;
    bool ok = false;
    int tipoItem = produto.dsTIPO_ITEM().trimmed().toInt(&ok);
    if (!ok)
        tipoItem = -1;
    if (!((tipoItem >= 0 && tipoItem <= 9) || tipoItem == 99))
        return true;
    return zv::dominio::semFalha([&] {
        if (!produto.aliquota())
            throw zv::Erro(QStringLiteral("Produto sem alíquota."));
        const QSqlDatabase db = conexao();
        const QString codigo = produto.aliquota()->dsCodTributacao();
        const bool existe = zv::db::escalar(db, QStringLiteral("SELECT dsCodTributacao FROM Aliquotas WHERE dsCodTributacao = :dscodtributacao"),
                                            {{"dscodtributacao", codigo}})
                                .isValid();
        TAtribuicoesProduto a;
        const auto coluna = [&a](const QString& nome, const QVariant& valor) {
            a.atribuicoes << nome + QStringLiteral(" = :") + nome;
            a.valores.append({nome, valor});
        };
        coluna(QStringLiteral("cdClassificacaoFiscal"), ncmCodigo(produto));
        coluna(QStringLiteral("dsMercosul"), ncmTexto(produto));
        // The tax code only when it is registered.
        if (existe)
            coluna(QStringLiteral("dsCodTributacao"), codigo);
        coluna(QStringLiteral("dsCFOPD"), produto.dsCFOPD());
        coluna(QStringLiteral("dsCFOPF"), produto.dsCFOPF());
        coluna(QStringLiteral("dsCFOPEntD"), produto.dsCFOPEntD());
        coluna(QStringLiteral("dsCFOPEntF"), produto.dsCFOPEntF());
        coluna(QStringLiteral("dsTIPO_ITEM"), produto.dsTIPO_ITEM());
        coluna(QStringLiteral("dsIPPT"), produto.dsIPPT());
        coluna(QStringLiteral("MVASTRET"), produto.MVASTRET());
        coluna(QStringLiteral("dsSituacaoTributaria"), produto.cst());
        AlteraColunas(db, produto.cdProduto(), a);
        return true;
    });
}

void TDAOProduto::RemoverComposicaoDoProduto(int cdproduto)
{
    zv::db::executa(conexao(), QStringLiteral("DELETE FROM Formula WHERE cdProduto = :cdproduto"), {{"cdproduto", cdproduto}});
}
