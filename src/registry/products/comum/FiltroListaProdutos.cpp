#include "products/comum/FiltroListaProdutos.h"

#include "domain/produtos/ListaProdutos.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/FiltroTexto.h"
#include "frame/session/Configuracao.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

// The list selects each product once: every table it joins is joined on its key (Grupo, Pessoa,
// ItePromocao, SubGrupo, Aliquotas, ClFiscal), and the additional codes are looked up with EXISTS,
// so no DISTINCT is needed. A product is listed only when its group, maker, promotion row and
// subgroup exist.
//
// A listing reads one page: the codes of the first `limite` products in the order come first from
// Produto alone (the mode's index walks the order; the required rows are checked with EXISTS), or
// for the group mode from groups, subgroups and products walked in their name indexes' order,
// then the columns of those rows are joined. Moving to the end of the loaded rows doubles the
// limit and lists again, only while the loaded rows filled the limit and the count says more
// match: a list that is complete is never read again for growing. The count runs on a thread of
// its own (TContagemProdutos); until it answers the label shows "Listados--> N+" (N the loaded
// rows), then the whole count. A capped count (past LimiteContagemCadastroProdutos) serves the
// callers that only need to know whether more match.
namespace zv::cadprodutos {

namespace {

using Coluna = ColunaListaProdutos;

const QString MercosulSql = QStringLiteral(
    "CASE WHEN A.dsFlag = 'S' THEN (SELECT SV.cdClassificacao FROM ClServico SV WHERE SV.cdAtividade = P.cdClassificacaoFiscal) "
    "ELSE (SELECT CF.cdClassificacao FROM ClFiscal CF WHERE CF.cdCodigo = P.cdClassificacaoFiscal) END");

// The list's columns in the query's order. `dsIcmsAntecipado` and `dsPisCofins` are grid columns
// too: the first has no product column (it stays empty), the second is the product's own.
const QList<Coluna>& colunas()
{
    static const QList<Coluna> lista = {
        {"Código", "P.cdProduto", "Código"},
        {"Descrição", "P.nmProduto", "Descrição"},
        {"CodBarras", "P.cdFabricante", "Cód Barras"},
        {"codPedidoOnline", "P.codPedidoOnline", nullptr},
        {"CustoInicial", "P.nrCustoAquisicao", "Custo Aquisição", 2},
        {"CustoFinalVarejo", "P.nrCustofinal_v", "Custo Final", 2},
        {"Referencia", "P.dsReferencia", "Referência"},
        {"Fabricante", "S.nmPessoa", "Fabricante"},
        {"dsProdutoNota", "P.dsProdutoNota", nullptr},
        {"dsAtivo", "P.dsAtivo", nullptr},
        {"AtivoApp", "P.AtivoApp", nullptr},
        {"Prateleira", "P.dsPrateleira", "Prateleira"},
        {"Grupo", "G.nmGrupo", "Grupo"},
        {"cdGrupo", "G.cdGrupo", nullptr},
        {"Frete", "P.nrFrete", "Frete", 2},
        {"tipoComposicao", "P.tipoComposicao", nullptr},
        {"Und", "P.dsUnidade", "Und"},
        {"Embalagem", "P.dsEmbalagem", "Embalagem"},
        {"Peso", "P.nrPeso", "Peso", 3},
        {"nrPesoBruto", "P.nrPesoBruto", nullptr, 3},
        {"PesoVariado", "P.PesoVariado", nullptr},
        {"Estoque", "P.nrQtdContab", "Estoque", 3, true},
        {"Fornecedor", "S.nmPessoa", nullptr},
        {"dtCompra", "P.dtCompra", "Data Compra"},
        {"Pedido", "P.nrQtdreal", "Pedido", 3, true},
        {"QtdMinima", "P.nrQtdMinima", "Quant Minima", 3, true},
        {"QtdMaxima", "P.nrQtdMaxima", "Quant Máxima", 2, true},
        {"cdCodigoDic", "P.cdCodigoDic", nullptr},
        {"DISTRED", "P.DISTRED", nullptr},
        {"impressoraComanda", "P.impressoraComanda", nullptr},
        {"dsMercosul", nullptr, "NCM"}, // MercosulSql
        {"cdClassificacaoFiscal", "P.cdClassificacaoFiscal", nullptr},
        {"PrecoVenda", "P.vlPreco", "Preço Venda", 4},
        {"vlPrecoNovo", "P.vlPrecoNovo", nullptr, 4},
        {"vlAtacadoNovo", "P.vlAtacadoNovo", nullptr, 4},
        {"vlAtacado", "P.vlAtacado", "Preço Atacado", 4},
        {"nrCustoFinal_A_Antes", "P.nrCustoFinal_A_antes", nullptr},
        {"PrecoPromocao", "I.vlPreco", nullptr, 3},
        {"AtacadoPromocao", "I.vlAtacado", nullptr},
        {"nrCustoFinal_V_Antes", "P.nrCustoFinal_V_Antes", nullptr},
        {"PromocaoVarejo", "I.dsPromocao", nullptr},
        {"PromocaoAtacado", "I.dsPromocaoAtacado", nullptr},
        {"Margem", "P.nrMargem", "Margem", 2},
        {"PrecoCompra", "P.vlCompra", "Preço Compra", 3},
        {"CustoMedio", "P.vlCustoMedio", "Custo Médio", 2},
        {"IcmsSub", "P.nrIcmsSub", "ICMS ST", 2},
        {"Tribut", "P.dsCodTributacao", "Tribut"},
        {"IPI", "P.nrIpi", "IPI", 2},
        {"MVAST", "P.MVAST", nullptr, 2},
        {"MVASTRET", "P.MVASTRET", nullptr, 2},
        {"ICMS", "P.nrIcms", "ICMS", 2},
        {"Reducao", "P.nrReducao", "Redução", 2},
        {"nrMargemAtacado", "P.nrMargemAtacado", "Margem Atacado"},
        {"FlagMVAST", "P.FlagMvast", nullptr},
        {"naoCreditarIcmsCompra", "P.NaoCreditarIcmsCompra", nullptr},
        {"cdPessoa_1", "P.cdPessoa_1", nullptr},
        {"CdFornecedor", "P.cdPessoa", "Cód Fornecedor"},
        {"nrOutrosImpostos", "P.nrOutrosImpostos", "Impostos Federais", 2},
        {"PrecoMaxConsumidor", "P.PrecoMaxConsumidor", nullptr},
        {"nrCustoFixo", "P.nrCustoFixo", "Custo Fixo", 2},
        {"ST", "P.dsSituacaoTributaria", "CST ICMS"},
        {"cdNutricionalBalanca", "P.cdNutricionalBalanca", nullptr},
        {"dsPromocao", "P.dsPromocao", nullptr},
        {"dsPromocaoVarejo", "P.dsPromocaoVarejo", nullptr},
        {"dtCadastro", "P.dtCadastro", nullptr},
        {"Margteorica", "P.Margteorica", nullptr, 2},
        {"cdSubGrupo", "W.cdSubGrupo", nullptr},
        {"nmSubGrupo", "W.nmSubGrupo", "Subgrupo"},
        {"GEAP", "P.cdGEAP", nullptr},
        {"Unimed", "P.cdUnimed", nullptr},
        {"São_Lucas", "P.cdSaoLucas", nullptr},
        {"dsOcultarLote", "P.dsOcultarLote", nullptr},
        {"SUS", "P.cdSus", nullptr},
        {"SIMPRO", "P.cdSimpro", nullptr},
        {"cdAnvisa", "P.cdAnvisa", nullptr},
        {"codigoRegistroMS", "P.codigoRegistroMS", nullptr},
        {"dsCFOPD", "P.dsCFOPD", nullptr},
        {"dsCFOPF", "P.dsCFOPF", nullptr},
        {"dsCFOPEntD", "P.dsCFOPEntD", nullptr},
        {"dsCFOPEntF", "P.dsCFOPEntF", nullptr},
        {"Tipo_Item", "P.dsTIPO_ITEM", nullptr},
        {"Indicador_Produção", "P.dsIPPT", nullptr},
        {"Tp_Prod", "P.TP_PROD", nullptr},
        {"Ind_Med", "P.IND_MED", nullptr},
        {"cdIPI", "P.cdIPI", nullptr},
        {"DSSTIPI", "P.dsStIPI", nullptr},
        {"Red_Icms_Compra", "COALESCE(P.nrRedIcmsCompra, 0)", nullptr, 2},
        {"vlCustoAvulso", "P.vlCustoAvulso", nullptr},
        {"dsICMSCombatePobreza", "P.dsICMSCombatePobreza", nullptr},
        {"nrQtdatAcarejo", "COALESCE(P.nrQtdAtacarejo, 0)", nullptr},
        {"ExcluirProdutoFidelidade", "P.ExcluirProdutoFidelidade", nullptr},
        {"cEAN", "P.cEAN", nullptr},
        {"dsIcmsAntecipado", "CAST(NULL AS DOUBLE PRECISION)", "ICMS Antecipado", 2},
        {"dsPisCofins", "P.dsPisCofins", nullptr},
    };
    return lista;
}

} // namespace

const QStringList& ordemGradeListaProdutos()
{
    static const QStringList ordem = {
        QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("CodBarras"), QStringLiteral("Referencia"),
        QStringLiteral("Fabricante"), QStringLiteral("Prateleira"), QStringLiteral("Grupo"), QStringLiteral("nmSubGrupo"),
        QStringLiteral("Frete"), QStringLiteral("Und"), QStringLiteral("Embalagem"), QStringLiteral("Peso"),
        QStringLiteral("Estoque"), QStringLiteral("dtCompra"), QStringLiteral("Pedido"), QStringLiteral("QtdMinima"),
        QStringLiteral("QtdMaxima"), QStringLiteral("dsMercosul"), QStringLiteral("PrecoVenda"), QStringLiteral("vlAtacado"),
        QStringLiteral("Margem"), QStringLiteral("nrMargemAtacado"), QStringLiteral("PrecoCompra"),
        QStringLiteral("CustoMedio"), QStringLiteral("IcmsSub"), QStringLiteral("Tribut"), QStringLiteral("IPI"),
        QStringLiteral("ICMS"), QStringLiteral("dsIcmsAntecipado"), QStringLiteral("Reducao"),
        QStringLiteral("CdFornecedor"), QStringLiteral("nrOutrosImpostos"), QStringLiteral("nrCustoFixo"),
        QStringLiteral("ST"), QStringLiteral("CustoInicial"), QStringLiteral("CustoFinalVarejo")};
    return ordem;
}

const ColunaListaProdutos* colunaListaProdutos(const QString& campo)
{
    for (const Coluna& c : colunas())
        if (campo.compare(QString::fromUtf8(c.campo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

const Coluna* colunaDe(const QString& campo) { return colunaListaProdutos(campo); }

QString expressao(const Coluna& c) { return c.sql ? QString::fromUtf8(c.sql) : MercosulSql; }

QString listaColunas()
{
    QStringList partes;
    for (const Coluna& c : colunas())
        partes << expressao(c) + QStringLiteral(" AS \"") + QString::fromUtf8(c.campo) + QLatin1Char('"');
    return partes.join(QStringLiteral(", "));
}

const QString Juncoes = QStringLiteral(
    "JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
    "JOIN Pessoa S ON S.cdPessoa = P.cdPessoa_1 "
    "JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
    "JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo "
    "LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
    "LEFT JOIN ClFiscal CL ON CL.cdCodigo = P.cdClassificacaoFiscal ");

// The maker and promotion rows the inner joins of the list demand. The promotion row (one per
// product, by its key) is looked up product by product: PostgreSQL would turn an EXISTS into a
// join that reads the whole promotion table for a few thousand products, while a statement reads
// at most a page or a capped count of them.
const QString ExistenciaPessoaPromocao = QStringLiteral(
    "EXISTS (SELECT 1 FROM Pessoa S WHERE S.cdPessoa = P.cdPessoa_1) "
    "AND (SELECT I.cdProduto FROM ItePromocao I WHERE I.cdProduto = P.cdProduto) IS NOT NULL");

// The rows the inner joins of the list demand, for a statement that reads Produto alone.
const QString Existencia = QStringLiteral("EXISTS (SELECT 1 FROM Grupo G WHERE G.cdGrupo = P.cdGrupo) AND ")
                           + ExistenciaPessoaPromocao
                           + QStringLiteral(" AND EXISTS (SELECT 1 FROM SubGrupo W WHERE W.cdSubGrupo = P.cdSubGrupo)");

const char* const TiposItem[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"};

} // namespace

bool soDigitosListaProdutos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

namespace {

bool soDigitos(const QString& t) { return soDigitosListaProdutos(t); }

// What the filter adds to the WHERE of Produto P, with its values and the mode's order.
struct Condicao {
    QStringList onde;
    QList<QPair<QString, QVariant>> valores;
    QString ordem;       // ORDER BY terms (without the final cdProduto)
    bool juncoes = false; // the order reads the joined tables (G, W, S, I, A, CL)
    // Code ranges, one of which the code must be in (the code mode's digits); each is read along
    // the key on its own, since every range holds larger codes than the one before.
    QList<QPair<qint64, qint64>> faixas;
    // An order of joined columns that the keys statement walks without sorting: its FROM, tables
    // in the order of the loops (Produto P last), and its WHERE in place of `onde` (the filter and
    // the rows demanded). Empty: the keys come from Produto alone.
    QString caminho;
    QStringList ondeCaminho;
    QString ordemCaminho; // the order in the keys statement's own names
    // The order a capped count reads the matches in: that of the index the filter walks, so the
    // count stops after reading about as many products as it counts. Empty: the engine's choice.
    QString ordemContagem;
    // A capped count of additional codes that takes at most this many of the codes (0: all of
    // them).
    int codigosContagem = 0;

    // The ranges as one condition (the count, and a list sorted by another column).
    QString condicaoFaixas() const
    {
        QStringList f;
        for (qsizetype i = 0; i < faixas.size(); ++i)
            f << QStringLiteral("P.cdProduto BETWEEN :cdA%1 AND :cdB%1").arg(i);
        return QLatin1Char('(') + f.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
};

// The modes after the first twelve, by layout: each text column with its order.
struct ModoTexto {
    const char* coluna;
    const char* ordem;
};

// `contagem`: the condition of a count, which needs no order; `codigos` > 0: of a capped count,
// which takes that many additional codes at most.
Condicao condicao(const QSqlDatabase& db, const FiltroListaProdutos& f, bool contagem = false, int codigos = 0)
{
    Condicao c;
    if (f.semEstoqueZerado)
        c.onde << QStringLiteral("P.nrQtdContab <> 0");
    if (f.tipoItem >= 0 && f.tipoItem < 12) {
        c.onde << QStringLiteral("P.dsTIPO_ITEM = :tipoItem");
        c.valores << qMakePair(QStringLiteral("tipoItem"), QVariant(QString::fromLatin1(TiposItem[f.tipoItem])));
    }
    if (f.situacao == 1)
        c.onde << QStringLiteral("P.dsAtivo = 'S'");
    else if (f.situacao == 2)
        c.onde << QStringLiteral("P.dsAtivo = 'N'");

    const QString texto = f.texto;
    // The texts begin with the typed text, its own "%" and "_" kept as wildcards (the list starts
    // with "%"), case and accents ignored; barcodes and additional codes compare as typed but for
    // the case of A to Z, along their prefix indexes (zv::db::filtroCodigo).
    const auto codigo = [&](const QString& coluna, const QString& parametro) {
        return zv::db::filtroCodigo(db, coluna, parametro, texto, zv::db::Busca::PadraoComecaCom);
    };
    const auto acrescenta = [&](const zv::db::FiltroTexto& filtro) {
        c.onde << filtro.sql;
        c.valores << qMakePair(filtro.parametro, QVariant(filtro.valor));
    };
    // A text column compared through the fold on both sides.
    const auto dobradoLike = [&](const QString& coluna) {
        acrescenta(zv::db::filtroTexto(coluna, QStringLiteral("filtro"), texto, zv::db::Busca::PadraoComecaCom));
    };
    // A folded search column of Produto kept by the schema.
    const auto buscaLike = [&](const QString& coluna) {
        acrescenta(zv::db::filtroTextoDobrado(QStringLiteral("P.") + coluna, QStringLiteral("filtro"), texto,
                                              zv::db::Busca::PadraoComecaCom));
        c.ordemContagem = QStringLiteral("P.%1, P.cdProduto").arg(coluna);
    };
    // A person code: the number itself (no prefix), or the text as a pattern of the code.
    const auto pessoa = [&](const QString& coluna) {
        if (soDigitos(texto) && !texto.startsWith(QLatin1Char('0')) && texto.size() <= 9) {
            // One person's products, walked in description order along the person's list index.
            c.ordem = QStringLiteral("P.dsNomeBusca");
            c.ordemContagem = QStringLiteral("P.%1, P.dsNomeBusca, P.cdProduto").arg(coluna);
            c.onde << QStringLiteral("P.%1 = :pessoa").arg(coluna);
            c.valores << qMakePair(QStringLiteral("pessoa"), QVariant(texto.toInt()));
        } else {
            // A pattern of the code: the matches are found first and then sorted (an expression,
            // so the description index is not walked looking for them).
            c.ordem = QStringLiteral("P.dsNomeBusca || ''");
            c.onde << QStringLiteral("CAST(P.%1 AS VARCHAR(10)) LIKE :pessoa").arg(coluna);
            c.valores << qMakePair(QStringLiteral("pessoa"), QVariant(texto));
        }
    };

    int modo = f.modo;
    if (f.hospitalar && modo >= 12) {
        static const ModoTexto hospital[] = {{"cdUnimed", "P.dsNomeBusca"},   {"cdSaoLucas", "P.dsNomeBusca"},
                                             {"cdSus", "P.dsNomeBusca"},      {"cdSimpro", "P.dsNomeBusca"},
                                             {"cdAnvisa", "P.dsNomeBusca"},   {"cdGEAP", "P.dsNomeBusca"}};
        if (modo <= 17) {
            const ModoTexto& m = hospital[modo - 12];
            dobradoLike(QStringLiteral("P.") + QLatin1String(m.coluna));
            c.ordem = QLatin1String(m.ordem);
            return c;
        }
        modo -= 5; // 18 to 20 are the general layout's 13 to 15
    }
    switch (modo) {
    case 0: {
        c.ordem = QStringLiteral("P.cdProduto");
        if (texto.isEmpty())
            break;
        // The codes whose text begins with the digits typed: one range of codes per length, each
        // read along the key (12 → 12, 120-129, 1200-1299 …), up to the largest code there is
        // (every range costs the statement's planning, even an empty one).
        if (soDigitos(texto) && !texto.startsWith(QLatin1Char('0')) && texto.size() <= 10) {
            const qint64 maior = zv::db::escalar(db, QStringLiteral("SELECT MAX(cdProduto) FROM Produto")).toLongLong();
            qint64 base = texto.toLongLong();
            qint64 largura = 1;
            for (int i = 0; base <= 2147483647LL && (i == 0 || base <= maior); ++i) {
                const qint64 fim = std::min<qint64>(base + largura - 1, 2147483647LL);
                c.faixas << qMakePair(base, fim);
                c.valores << qMakePair(QStringLiteral("cdA%1").arg(i), QVariant(base))
                          << qMakePair(QStringLiteral("cdB%1").arg(i), QVariant(fim));
                base *= 10;
                largura *= 10;
            }
        } else {
            c.onde << QStringLiteral("CAST(P.cdProduto AS VARCHAR(10)) LIKE :CDPROD ESCAPE '\\'");
            c.valores << qMakePair(QStringLiteral("CDPROD"), QVariant(zv::db::padraoBusca(texto, zv::db::Busca::PadraoComecaCom)));
        }
        break;
    }
    case 1:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        buscaLike(QStringLiteral("dsNomeBusca"));
        break;
    case 2: {
        // Equal group or subgroup names are kept apart by their codes, so the order is the walk of
        // the matching groups in name order (Grupo's name index), all subgroups in name order
        // (SubGrupo's) and each pair's products along (cdGrupo, cdSubGrupo, dsNomeBusca, cdProduto):
        // the first page reads about as many products as it shows. CROSS JOIN keeps SQLite's loops
        // in that order; the unary plus keeps it from reading the groups through the IN list by
        // code (which needs a sort after). The pairs come sorted from a subquery: PostgreSQL then
        // sorts only each pair's products (otherwise it walks by group name and sorts all of a
        // group's products), and SQLite flattens it into the same loops.
        const auto grupo = zv::db::filtroTexto(QStringLiteral("GF.nmGrupo"), QStringLiteral("NMGRUPO"), texto,
                                               zv::db::Busca::PadraoComecaCom);
        c.ordem = QStringLiteral("zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(W.nmSubGrupo), W.cdSubGrupo, P.dsNomeBusca");
        c.juncoes = true;
        // The pairs give their order's keys as columns: the outer order then names what the
        // subquery is sorted by, so PostgreSQL knows the pairs' products come pair after pair and
        // sorts each pair's alone, stopping at the page (an order by zv_ordem of the pairs' names
        // hides that, and it sorted every product of the matching groups, whatever it estimated).
        // Each name's key is taken once, in the sorted groups and the sorted subgroups, not once per
        // pair.
        c.caminho = QStringLiteral(
            "(SELECT G.ordemGrupo, G.cdGrupo, W.ordemSubGrupo, W.cdSubGrupo "
            "FROM (SELECT zv_ordem(GO.nmGrupo) AS ordemGrupo, GO.cdGrupo FROM Grupo GO "
            "WHERE +GO.cdGrupo IN (SELECT GF.cdGrupo FROM Grupo GF WHERE %1) ORDER BY 1, 2) G "
            "CROSS JOIN (SELECT zv_ordem(WO.nmSubGrupo) AS ordemSubGrupo, WO.cdSubGrupo FROM SubGrupo WO ORDER BY 1, 2) W "
            "ORDER BY 1, 2, 3, 4) GW CROSS JOIN Produto P").arg(grupo.sql);
        c.ordemCaminho = QStringLiteral("GW.ordemGrupo, GW.cdGrupo, GW.ordemSubGrupo, GW.cdSubGrupo, P.dsNomeBusca");
        c.ondeCaminho = c.onde;
        c.ondeCaminho << QStringLiteral("P.cdGrupo = GW.cdGrupo") << QStringLiteral("P.cdSubGrupo = GW.cdSubGrupo")
                      << ExistenciaPessoaPromocao;
        c.onde << QStringLiteral("P.cdGrupo IN (SELECT GF.cdGrupo FROM Grupo GF WHERE %1)").arg(grupo.sql);
        c.valores << qMakePair(grupo.parametro, QVariant(grupo.valor));
        break;
    }
    case 3: {
        c.ordem = zv::db::dialeto::ordemPrefixo(zv::db::motor(db), QStringLiteral("P.cdFabricante"));
        // A scale code printed in the store ("2" + five digits + "0" …) is found by its first six characters.
        if (texto.startsWith(QLatin1Char('2')) && texto.size() >= 6 && texto.at(5) == QLatin1Char('0')) {
            c.onde << QStringLiteral("P.cdFabricante = :CDFAB");
            c.valores << qMakePair(QStringLiteral("CDFAB"), QVariant(texto.left(6)));
        } else {
            const auto barras = codigo(QStringLiteral("P.cdFabricante"), QStringLiteral("CDFAB"));
            c.onde << barras.sql;
            c.valores << qMakePair(barras.parametro, QVariant(barras.valor));
        }
        break;
    }
    case 4:
        c.ordem = QStringLiteral("P.dsReferenciaBusca");
        buscaLike(QStringLiteral("dsReferenciaBusca"));
        break;
    case 5:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        dobradoLike(QStringLiteral("P.dsCodTributacao"));
        break;
    case 6:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        dobradoLike(QStringLiteral("P.dsSituacaoTributaria"));
        break;
    case 7: pessoa(QStringLiteral("cdPessoa")); break;
    case 8: pessoa(QStringLiteral("cdPessoa_1")); break;
    case 9:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        dobradoLike(QStringLiteral("P.dsMercosul"));
        break;
    case 10: {
        c.ordem = QStringLiteral("P.dsNomeBusca");
        const auto pis = zv::db::filtroTexto(QStringLiteral("SUBSTR(CF.dsPIS, 1, 2)"), QStringLiteral("_dsPis"), texto,
                                             zv::db::Busca::PadraoComecaCom);
        c.onde << QStringLiteral("EXISTS (SELECT 1 FROM ClFiscal CF WHERE CF.cdCodigo = P.cdClassificacaoFiscal AND %1)").arg(pis.sql);
        c.valores << qMakePair(pis.parametro, QVariant(pis.valor));
        break;
    }
    case 11:
        // In the order of the internal reference itself: the first page is read along the index
        // the filter walks (the maker's reference would mean sorting every match).
        c.ordem = QStringLiteral("P.cdCodigoDicBusca");
        buscaLike(QStringLiteral("cdCodigoDicBusca"));
        break;
    case 12:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        dobradoLike(QStringLiteral("P.dsProdutoNota"));
        break;
    case 13: {
        // Barcodes as typed (as the barcode mode). A beginning that few codes have: the codes come
        // from their prefix index, and their few products are then sorted by description. One that
        // many have (the first digits): the products are walked in description order and each
        // one's codes looked up, so the first page is read without sorting thousands of products.
        // Walking costs about a page's rows times products per match, sorting about the matches:
        // even near the square root of a page times a large catalogue. A count needs no order:
        // it always starts from the codes.
        const int muitos = 8000;
        const auto adicional = codigo(QStringLiteral("C.cdAdicional"), QStringLiteral("_cdAdicional"));
        const bool denso = !contagem && ContaCodigosAdicionais(db, texto, muitos) >= muitos;
        if (denso) {
            c.ordem = QStringLiteral("P.dsNomeBusca");
            c.onde << QStringLiteral("EXISTS (SELECT 1 FROM CodAdicional C WHERE C.cdProduto = P.cdProduto AND %1)").arg(adicional.sql);
        } else if (codigos > 0) {
            c.onde << QStringLiteral("P.cdProduto IN (SELECT C.cdProduto FROM CodAdicional C WHERE %1 LIMIT :codigos)").arg(adicional.sql);
            c.valores << qMakePair(QStringLiteral("codigos"), QVariant(codigos));
            c.codigosContagem = codigos;
        } else {
            c.ordem = QStringLiteral("P.dsNomeBusca || ''");
            c.onde << QStringLiteral("P.cdProduto IN (SELECT C.cdProduto FROM CodAdicional C WHERE %1)").arg(adicional.sql);
        }
        c.valores << qMakePair(adicional.parametro, QVariant(adicional.valor));
        break;
    }
    case 14:
        c.ordem = QStringLiteral("P.dsNomeBusca");
        dobradoLike(QStringLiteral("P.dsEspecificacao"));
        break;
    case 15:
        c.ordem = QStringLiteral("P.dsPrateleiraBusca, P.dsNomeBusca");
        buscaLike(QStringLiteral("dsPrateleiraBusca"));
        break;
    default:
        throw zv::Erro(QStringLiteral("Opção de pesquisa de produtos inválida: %1").arg(f.modo));
    }
    return c;
}

// The codes of the first `:limite` products in code order, range after range: each range's first
// rows (`:limN`) read along the key. The filter `onde` repeats in every range: its parameters get
// the range's number (a name is bound once per statement), and `c.valores` is renamed alike.
QString chavesPorFaixas(Condicao& c, const QStringList& onde)
{
    QStringList partes;
    QList<QPair<QString, QVariant>> repetidos;
    for (qsizetype i = 0; i < c.faixas.size(); ++i) {
        QString filtro = onde.join(QStringLiteral(" AND "));
        for (const auto& [nome, valor] : c.valores) {
            if (nome.startsWith(QLatin1String("cdA")) || nome.startsWith(QLatin1String("cdB")))
                continue;
            const QString novo = QStringLiteral("%1_%2").arg(nome).arg(i);
            filtro.replace(QRegularExpression(QLatin1Char(':') + nome + QStringLiteral("\\b")), QLatin1Char(':') + novo);
            repetidos << qMakePair(novo, valor);
        }
        partes << QStringLiteral("SELECT cdProduto FROM (SELECT P.cdProduto FROM Produto P WHERE %1 AND "
                                 "P.cdProduto BETWEEN :cdA%2 AND :cdB%2 ORDER BY P.cdProduto LIMIT :lim%2) R%2")
                      .arg(filtro)
                      .arg(i);
    }
    QList<QPair<QString, QVariant>> faixas;
    for (const auto& v : c.valores)
        if (v.first.startsWith(QLatin1String("cdA")) || v.first.startsWith(QLatin1String("cdB")))
            faixas << v;
    c.valores = faixas + repetidos;
    return QStringLiteral("SELECT cdProduto FROM (") + partes.join(QStringLiteral(" UNION ALL "))
           + QStringLiteral(") U ORDER BY cdProduto LIMIT :limite");
}

void liga(zv::db::Consulta& q, const Condicao& c)
{
    for (const auto& [nome, valor] : c.valores)
        q.param(nome, valor);
}

} // namespace

// --- Settings, modes and statements ---

ConfiguracaoListaProdutos ConfiguracaoListaProdutos::le(const QSqlDatabase& db)
{
    const auto configuracao = ConfiguracaoLoja().atual(db);
    ConfiguracaoListaProdutos c;
    const QString ramo = configuracao->ramoAtividade().trimmed();
    c.hospitalar = ramo == QLatin1String("H");
    c.saude = c.hospitalar || ramo == QLatin1String("D");
    c.simples = configuracao->texto(QStringLiteral("tpEmpresa")).trimmed() == QLatin1String("S");
    c.pesquisaOtimizada = configuracao->pesquisaOtimizada().trimmed() == QLatin1String("S");
    return c;
}

QStringList modosListaProdutos(bool hospitalar, bool simples)
{
    QStringList m = {QStringLiteral("Código"),
                     QStringLiteral("Descrição"),
                     QStringLiteral("Grupo"),
                     QStringLiteral("Cód Barras"),
                     QStringLiteral("Referência Fábrica"),
                     QStringLiteral("Cód Alíquota ECF"),
                     simples ? QStringLiteral("CSOSN ICMS") : QStringLiteral("CST ICMS"),
                     QStringLiteral("Cód Fornecedor"),
                     QStringLiteral("Cód Fabricante"),
                     QStringLiteral("NCM Produto"),
                     QStringLiteral("CST PIS/COFINS"),
                     QStringLiteral("Referência Interna")};
    if (hospitalar)
        m << QStringLiteral("Cód Unimed") << QStringLiteral("Cód São Lucas") << QStringLiteral("Cód SUS")
          << QStringLiteral("Cód Simpro") << QStringLiteral("Cód Anvisa") << QStringLiteral("Cód GEAP");
    else
        m << QStringLiteral("Descrição Nota Fiscal");
    m << QStringLiteral("Código Adicional") << QStringLiteral("Especificações") << QStringLiteral("Prateleira");
    return m;
}

bool modoAceitaOrdem(const FiltroListaProdutos& f)
{
    if (f.modo <= 9)
        return true;
    if (f.hospitalar)
        return f.modo == 18 || f.modo == 19;
    return f.modo >= 12 && f.modo <= 14;
}

bool colunaOrdenavel(const QString& campo) { return !campo.isEmpty() && colunaDe(campo) != nullptr; }

bool pesquisaValida(const FiltroListaProdutos& f) { return !(f.modo == 3 && f.texto.size() < 6); }

void preparaListaCadastroProdutos(zv::db::Consulta& consulta, const QSqlDatabase& db, const FiltroListaProdutos& f,
                                  int limite)
{
    Condicao c = condicao(db, f);
    if (!f.ordem.isEmpty() && modoAceitaOrdem(f)) {
        const Coluna* col = colunaDe(f.ordem);
        if (!col)
            throw zv::Erro(QStringLiteral("Não é possível ordenar a lista pela coluna %1.").arg(f.ordem));
        // A clicked name column orders by the name's key.
        static const QStringList nomes{QStringLiteral("Descrição"), QStringLiteral("Fabricante"), QStringLiteral("Fornecedor"),
                                       QStringLiteral("Grupo"), QStringLiteral("nmSubGrupo"), QStringLiteral("Prateleira"),
                                       QStringLiteral("dsProdutoNota")};
        c.ordem = nomes.contains(QString::fromUtf8(col->campo)) ? QStringLiteral("zv_ordem(%1)").arg(expressao(*col)) : expressao(*col);
        c.juncoes = true;
        c.caminho.clear();
    }
    QStringList onde = c.onde;
    QString chaves;
    const QString ordem = c.ordem + QStringLiteral(", P.cdProduto");
    if (!c.faixas.isEmpty() && !c.juncoes) {
        onde.prepend(Existencia);
        chaves = chavesPorFaixas(c, onde);
    } else if (!c.caminho.isEmpty()) {
        chaves = QStringLiteral("SELECT P.cdProduto FROM ") + c.caminho + QLatin1Char(' ');
        onde = c.ondeCaminho;
    } else if (c.juncoes) {
        chaves = QStringLiteral("SELECT P.cdProduto FROM Produto P ") + Juncoes;
    } else {
        chaves = QStringLiteral("SELECT P.cdProduto FROM Produto P ");
        onde.prepend(Existencia);
    }
    if (chaves.isEmpty() || c.juncoes || c.faixas.isEmpty()) {
        if (!c.faixas.isEmpty())
            onde << c.condicaoFaixas();
        if (!onde.isEmpty())
            chaves += QStringLiteral("WHERE ") + onde.join(QStringLiteral(" AND "));
        chaves += QStringLiteral(" ORDER BY ")
                  + (c.caminho.isEmpty() ? ordem : c.ordemCaminho + QStringLiteral(", P.cdProduto"))
                  + QStringLiteral(" LIMIT :limite");
    }
    // The page's rows start from its codes. For an order of joined columns SQLite is kept from
    // starting at the joined tables (by CROSS JOIN), which would read every product of a group.
    const QString sql = QStringLiteral("SELECT ") + listaColunas() + QStringLiteral(" FROM (") + chaves
                        + (c.caminho.isEmpty() ? QStringLiteral(") K JOIN Produto P ON P.cdProduto = K.cdProduto ") + Juncoes
                                               : QStringLiteral(") K CROSS JOIN Produto P ") + Juncoes
                                                     + QStringLiteral("WHERE P.cdProduto = K.cdProduto "))
                        + QStringLiteral("ORDER BY ") + ordem;
    consulta.prepara(sql);
    liga(consulta, c);
    consulta.param(QStringLiteral("limite"), limite);
    for (qsizetype i = 0; i < c.faixas.size(); ++i)
        consulta.param(QStringLiteral("lim%1").arg(i), limite);
}

int contaListaCadastroProdutos(const QSqlDatabase& db, const FiltroListaProdutos& f, int maximo)
{
    const auto conta = [&](Condicao c) {
        QStringList onde = c.onde;
        onde.prepend(Existencia);
        QString sql;
        if (maximo <= 0) {
            if (!c.faixas.isEmpty())
                onde << c.condicaoFaixas();
            sql = QStringLiteral("SELECT COUNT(*) FROM Produto P WHERE ") + onde.join(QStringLiteral(" AND "));
        } else if (!c.faixas.isEmpty()) {
            // Ranges of codes: the list's own walk, range after range along the key.
            sql = QStringLiteral("SELECT COUNT(*) FROM (") + chavesPorFaixas(c, onde) + QStringLiteral(") X");
        } else {
            // A capped count reads about one product past the cap, whatever the catalogue's size.
            sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Produto P WHERE ") + onde.join(QStringLiteral(" AND "))
                  + (c.ordemContagem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + c.ordemContagem)
                  + QStringLiteral(" LIMIT :limite) X");
        }
        zv::db::Consulta q(db, sql);
        liga(q, c);
        if (maximo > 0) {
            q.param(QStringLiteral("limite"), maximo + 1);
            for (qsizetype i = 0; i < c.faixas.size(); ++i)
                q.param(QStringLiteral("lim%1").arg(i), maximo + 1);
        }
        q.executa();
        return q.proxima() ? q.valor(0).toInt() : 0;
    };
    // Additional codes that many share are counted from a few of them first (products seldom have
    // more than one): more than the cap of products among those, or every code taken, answers.
    // Otherwise (products with many codes each) every code is read.
    const Condicao c = condicao(db, f, true, maximo > 0 ? 4 * (maximo + 1) : 0);
    const int total = conta(c);
    if (c.codigosContagem > 0 && total <= maximo && ContaCodigosAdicionais(db, f.texto, c.codigosContagem) >= c.codigosContagem)
        return conta(condicao(db, f, true));
    return total;
}

} // namespace zv::cadprodutos
