/*
 * Finds the products and persons that can be chosen for labels, formats their list entries, and
 * turns the checked entries into label data lines or printer command blocks. Product reads share
 * one SELECT, one row reader and one set of filter conditions, so a column added to the SELECT
 * must also be read there. Checked entries carry only a code and a quantity: the products are read
 * again by code when the output is built, and the output follows the order of the entries. The
 * texts themselves come from linhaProduto and blocosTela.
 */
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QHash>

namespace zv::precos::etiquetas {

using zv::db::Consulta;

namespace {

// The left join keeps products that have no promotion, with a promotion price of 0. That price
// needs its own alias because both tables have a vlPreco, and the trailing blank lets a condition
// or ORDER BY follow directly.
const QString SelecaoProduto = QStringLiteral(
    "SELECT P.cdProduto, P.nmProduto, P.cdFabricante, P.vlPreco, P.cdCodigoDic, P.dsReferencia, P.dsPrateleira, "
    "P.cdPessoa, P.dtAlteracao, COALESCE(IP.vlPreco, 0) AS PrecoPromocao "
    "FROM Produto P LEFT JOIN ItePromocao IP ON IP.cdProduto = P.cdProduto ");

// The conditions of "Filtrar" and "Somente promoção", with their values.
using Valores = QList<std::pair<QString, QVariant>>;

// Keeps the condition texts and their bound values together. Callers may append to both before
// calling where(); a condition with a placeholder needs its value added as well.
struct Condicoes {
    QStringList onde;
    Valores valores;

    Condicoes(Filtro filtro, bool somentePromocao)
    {
        if (filtro != Filtro::Todos) {
            onde << QStringLiteral("P.dsAtivo = :ativo");
            valores.append({QStringLiteral("ativo"), filtro == Filtro::Ativos ? QStringLiteral("S") : QStringLiteral("N")});
        }
        // Also drops products without a promotion row, since their dsPromocao is null and the
        // comparison does not hold.
        if (somentePromocao)
            onde << QStringLiteral("IP.dsPromocao = 'S'");
    }
    // Empty when nothing is restricted, otherwise it ends in a blank so that ORDER BY can follow.
    // Active products in promotion give "WHERE P.dsAtivo = :ativo AND IP.dsPromocao = 'S' ".
    QString where() const { return onde.isEmpty() ? QString() : QStringLiteral("WHERE ") + onde.join(QStringLiteral(" AND ")) + QLatin1Char(' '); }
};

ProdutoEtiqueta leProduto(const Consulta& q)
{
    ProdutoEtiqueta p;
    p.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
    p.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
    p.cdFabricante = q.valor(QStringLiteral("cdFabricante")).toString();
    p.vlPreco = q.valor(QStringLiteral("vlPreco")).toDouble();
    p.cdCodigoDic = q.valor(QStringLiteral("cdCodigoDic")).toString();
    p.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
    p.dsPrateleira = q.valor(QStringLiteral("dsPrateleira")).toString();
    // A missing supplier must become empty text; converting the null straight to a number would
    // show it as supplier 0.
    const QVariant fornecedor = q.valor(QStringLiteral("cdPessoa"));
    p.cdPessoa = fornecedor.isNull() ? QString() : QString::number(fornecedor.toInt());
    p.dtAlteracao = zv::db::momentoDe(q.valor(QStringLiteral("dtAlteracao"))).date();
    p.precoPromocao = q.valor(QStringLiteral("PrecoPromocao")).toDouble();
    return p;
}

// Runs a query built on SelecaoProduto, whose columns leProduto expects by name. The list prefix
// must be the one given to marcasIn in the SQL, and the list must have as many items as there are
// marks.
QList<ProdutoEtiqueta> leProdutos(const QSqlDatabase& db, const QString& sql, const Valores& valores,
                                  const QString& prefixoLista = {}, const QStringList& lista = {})
{
    Consulta q(db, sql);
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    if (!prefixoLista.isEmpty())
        q.paramLista(prefixoLista, lista);
    q.executa();
    QList<ProdutoEtiqueta> r;
    while (q.proxima())
        r << leProduto(q);
    return r;
}

QStringList textos(const QList<int>& numeros)
{
    QStringList r;
    for (int n : numeros)
        r << QString::number(n);
    return r;
}

// The products of the checked entries, by code (read once, every value bound).
QHash<int, ProdutoEtiqueta> porCodigo(const QSqlDatabase& db, const QList<ItemMarcado>& itens)
{
    // A product checked twice is asked for once, so the IN list has no repeated codes. The hash
    // loses the query's order, which is why callers walk the checked entries instead.
    QList<int> codigos;
    for (const ItemMarcado& i : itens)
        if (!codigos.contains(i.codigo))
            codigos << i.codigo;
    QHash<int, ProdutoEtiqueta> r;
    for (const ProdutoEtiqueta& p : produtosDosCodigos(db, codigos))
        r.insert(p.cdProduto, p);
    return r;
}

// A negative quantity means that none was given and counts as one label; 0 stays 0 and prints
// nothing.
int etiquetasDoItem(const ItemMarcado& i) { return i.quantidade < 0 ? 1 : i.quantidade; }

} // namespace

// Having no option chosen counts as a product option.
bool ehOpcaoProduto(Opcao o)
{
    return o == Opcao::Nenhuma || o == Opcao::TodosProdutos || o == Opcao::EscolherProduto || o == Opcao::EscolherFabricante;
}

bool ehOpcaoPessoa(Opcao o) { return o == Opcao::TodasPessoas || o == Opcao::EscolherPessoa || o == Opcao::TodosClientes; }

QString entradaProduto(const ProdutoEtiqueta& p)
{
    // The name always takes exactly 40 characters and the code is filled with zeros, so code 123
    // appears as 000123 starting at offset 43. The reference and the shelf are padded but not cut,
    // so a long one widens the entry.
    return corta(completa(p.nmProduto, 40), 40) + QStringLiteral(" | ") + QStringLiteral("%1").arg(p.cdProduto, 6, 10, QLatin1Char('0')) +
           QStringLiteral(" | ") + completa(p.dsReferencia, 20) + QStringLiteral(" | ") + completa(p.dsPrateleira, 10);
}

// Quantity 12 puts "00012|" before the entry. A negative quantity leaves the entry as it is, in
// line with etiquetasDoItem.
QString entradaComQuantidade(const QString& entrada, int quantidade)
{
    if (quantidade < 0)
        return entrada;
    return QStringLiteral("%1|").arg(quantidade, 5, 10, QLatin1Char('0')) + entrada;
}

// An empty answer is valid and flagged as such, so the caller can tell it from a typed number. The
// early returns further down leave the answer not valid.
RespostaQuantidade leQuantidade(const QString& resposta)
{
    RespostaQuantidade r;
    if (resposta.isEmpty()) {
        r.valida = r.vazia = true;
        return r;
    }
    // At most six digits get through, so the largest number is 999999 and the conversion below
    // cannot overflow an int.
    if (resposta == QLatin1String("0") || resposta.size() > 6)
        return r;
    for (QChar c : resposta)
        if (!EhDigito(c))
            return r;
    r.valida = true;
    r.quantidade = resposta.toInt();
    return r;
}

QList<ProdutoEtiqueta> produtos(const QSqlDatabase& db, Filtro filtro, bool somentePromocao)
{
    const Condicoes c(filtro, somentePromocao);
    return leProdutos(db, SelecaoProduto + c.where() + QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"), c.valores);
}

QList<ProdutoEtiqueta> produtosDoFabricante(const QSqlDatabase& db, int cdFabricante, Filtro filtro, bool somentePromocao)
{
    Condicoes c(filtro, somentePromocao);
    // The manufacturer is matched on cdPessoa_1; the cdPessoa that leProduto reads is the
    // supplier.
    c.onde << QStringLiteral("P.cdPessoa_1 = :fabricante");
    c.valores.append({QStringLiteral("fabricante"), cdFabricante});
    return leProdutos(db, SelecaoProduto + c.where() + QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"), c.valores);
}

QList<ProdutoEtiqueta> produtosDaPrateleira(const QSqlDatabase& db, const QString& prateleira, Filtro filtro, bool somentePromocao)
{
    Condicoes c(filtro, somentePromocao);
    c.onde << QStringLiteral("P.dsPrateleira = :prateleira");
    c.valores.append({QStringLiteral("prateleira"), prateleira});
    return leProdutos(db, SelecaoProduto + c.where() + QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"), c.valores);
}

// Takes both end dates as bounds and applies neither the active filter nor the promotion filter.
// Products without a change date do not match.
QList<ProdutoEtiqueta> produtosAlterados(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    return leProdutos(db,
                      SelecaoProduto + QStringLiteral("WHERE P.dtAlteracao BETWEEN :inicio AND :fim "
                                                      "ORDER BY zv_ordem(P.nmProduto), P.cdProduto"),
                      {{QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}});
}

QList<ProdutoEtiqueta> produtosDosCodigos(const QSqlDatabase& db, const QList<int>& codigos)
{
    // Without codes there would be no marks to put in the IN condition, so the query is not run at
    // all.
    if (codigos.isEmpty())
        return {};
    return leProdutos(db,
                      SelecaoProduto + QStringLiteral("WHERE P.cdProduto ") + zv::db::marcasIn(QStringLiteral("cod"), codigos.size()) +
                          QStringLiteral(" ORDER BY zv_ordem(P.nmProduto), P.dtAlteracao NULLS FIRST, P.cdProduto"),
                      {}, QStringLiteral("cod"), textos(codigos));
}

// The length decides what was typed: up to six characters is a product code, anything longer a bar
// code. So 123456 is looked up in cdProduto and 1234567 in cdFabricante. Short text that is not a
// number finds nothing.
std::optional<ProdutoEtiqueta> produtoDigitado(const QSqlDatabase& db, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QList<ProdutoEtiqueta> r;
    if (t.size() <= 6) {
        bool ok = false;
        const int codigo = t.toInt(&ok);
        if (!ok)
            return std::nullopt;
        r = leProdutos(db, SelecaoProduto + QStringLiteral("WHERE P.cdProduto = :codigo"), {{QStringLiteral("codigo"), codigo}});
    } else {
        // Several products may share a bar code; the order makes the lowest product code the one
        // returned.
        r = leProdutos(db, SelecaoProduto + QStringLiteral("WHERE P.cdFabricante = :barras ORDER BY P.cdProduto"), {{QStringLiteral("barras"), t}});
    }
    return r.isEmpty() ? std::nullopt : std::optional<ProdutoEtiqueta>(r.first());
}

QList<std::pair<int, QString>> grupos(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT cdGrupo, nmGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Manufacturers are kept among the suppliers: only active persons whose supplier row carries the
// flag 'S' are offered.
QList<std::pair<int, QString>> fabricantes(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                  "WHERE F.dsFlag = 'S' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Reads by column name, so a query passed here must select these nine columns. The customer reads
// of the label sheets use it as well; document, company name and registration date are left for
// the caller to fill.
PessoaEtiqueta leEnderecoPessoa(const zv::db::Consulta& q)
{
    PessoaEtiqueta p;
    p.cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
    p.nmPessoa = q.valor(QStringLiteral("nmPessoa")).toString();
    p.nmLogradouro = q.valor(QStringLiteral("nmLogradouro")).toString();
    p.nrNumero = q.valor(QStringLiteral("nrNumero")).toString();
    p.dsComplemento = q.valor(QStringLiteral("dsComplemento")).toString();
    p.dsBairro = q.valor(QStringLiteral("dsBairro")).toString();
    p.dsCep = q.valor(QStringLiteral("dsCep")).toString();
    p.dsCidade = q.valor(QStringLiteral("dsCidade")).toString();
    p.dsUF = q.valor(QStringLiteral("dsUf")).toString();
    return p;
}

QList<PessoaEtiqueta> pessoas(const QSqlDatabase& db, Opcao opcao, Filtro filtro, bool fisica, bool juridica)
{
    QStringList onde;
    Valores valores;
    if (fisica)
        onde << QStringLiteral("P.Ser = 'C' AND P.Existir = 'F'");
    else if (opcao == Opcao::TodosClientes)
        onde << QStringLiteral("P.Ser = 'C'");
    else
        onde << QStringLiteral("P.Ser IN ('C', 'F')");
    if (filtro != Filtro::Todos) {
        onde << QStringLiteral("P.dsAtivo = :ativo");
        valores.append({QStringLiteral("ativo"), filtro == Filtro::Ativos ? QStringLiteral("S") : QStringLiteral("N")});
    }
    if (juridica)
        onde << QStringLiteral("P.Existir = 'J'");
    // The same text goes into both halves of the union, so its conditions may use only columns of
    // P, the alias the two halves have in common.
    const QString where = QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    const QString comum = QStringLiteral(
        "P.cdPessoa, P.nmPessoa, P.Existir, P.dtCadastro, E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsBairro, E.dsCep, "
        "E.dsCidade, E.dsUf");
    // Legal and natural persons keep their documents in separate tables, so each half joins its
    // own and gives the columns common names: Razao is the company name or the identity card, CPF
    // the CGC or the CPF. Both halves must list the same columns in the same order. The outer
    // SELECT sorts the two together by name.
    Consulta q(db, QStringLiteral("SELECT * FROM (SELECT ") + comum +
                       QStringLiteral(", J.nmRazao AS Razao, J.CGC AS CPF, J.dsInscricaoEstadual AS RG FROM Pessoa P "
                                      "JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa") +
                       where + QStringLiteral(" UNION ALL SELECT ") + comum +
                       QStringLiteral(", F.dsIdentidade AS Razao, F.dsCpf AS CPF, F.dsInscricaoEstadual AS RG FROM Pessoa P "
                                      "JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa") +
                       where + QStringLiteral(") X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa"));
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
    QList<PessoaEtiqueta> r;
    while (q.proxima()) {
        PessoaEtiqueta p = leEnderecoPessoa(q);
        p.cpf = q.valor(QStringLiteral("CPF")).toString();
        p.razao = q.valor(QStringLiteral("Razao")).toString();
        p.dtCadastro = zv::db::momentoDe(q.valor(QStringLiteral("dtCadastro"))).date();
        r << p;
    }
    return r;
}

// Repeats each product's line once per label, in the order of the entries: quantities 3 and -1
// give four lines. An empty selection is an error only when the caller asks for that; otherwise
// the answer is empty.
QStringList linhasProdutos(const QSqlDatabase& db, const QList<ItemMarcado>& itens, const OpcoesLinhaProduto& opcoes, bool contar,
                           bool exigeSelecao)
{
    if (itens.isEmpty()) {
        if (exigeSelecao)
            throw zv::Erro(SemProdutosSelecionados);
        return {};
    }
    const QHash<int, ProdutoEtiqueta> lidos = porCodigo(db, itens);
    QStringList r;
    // Opened only when labels are counted, so a plain listing writes nothing. The counts of all
    // entries are confirmed together after the loop, not product by product.
    std::optional<zv::db::Transacao> t;
    if (contar)
        t.emplace(db);
    for (const ItemMarcado& i : itens) {
        const auto p = lidos.find(i.codigo);
        // A code that the new read no longer finds is passed over before counting, so it adds
        // neither lines nor printed labels.
        if (p == lidos.end())
            continue;
        const int n = etiquetasDoItem(i);
        if (contar && n > 0)
            TDAOProduto::SomaEtiquetasImpressas(*t, i.codigo, n);
        const QString linha = linhaProduto(*p, opcoes);
        for (int k = 0; k < n; ++k)
            r << linha;
    }
    if (t)
        t->confirma();
    return r;
}

// Gives one line per product of the chosen groups, without quantities or counting. An empty choice
// always raises the error here.
QStringList linhasGrupos(const QSqlDatabase& db, const QList<int>& codigos, Filtro filtro, OpcoesLinhaProduto opcoes)
{
    if (codigos.isEmpty())
        throw zv::Erro(SemProdutosSelecionados);
    Condicoes c(filtro, false);
    c.onde << QStringLiteral("P.cdGrupo ") + zv::db::marcasIn(QStringLiteral("grupo"), codigos.size());
    // The options are taken by value, so forcing the fixed width does not change the caller's
    // copy.
    opcoes.larguraFixa = true;
    QStringList r;
    for (const ProdutoEtiqueta& p :
         leProdutos(db, SelecaoProduto + c.where() + QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"), c.valores,
                    QStringLiteral("grupo"), textos(codigos)))
        r << linhaProduto(p, opcoes);
    return r;
}

// Passes the quantity on to blocosTela instead of repeating the block here, because the layout
// decides how the number of labels is expressed. Nothing is counted as printed, and an empty
// selection gives an empty answer.
QStringList blocosProdutos(const QSqlDatabase& db, const QList<ItemMarcado>& itens, LayoutTela layout, const QString& loja)
{
    const QHash<int, ProdutoEtiqueta> lidos = porCodigo(db, itens);
    QStringList r;
    for (const ItemMarcado& i : itens) {
        const auto p = lidos.find(i.codigo);
        if (p != lidos.end())
            r << blocosTela(layout, *p, etiquetasDoItem(i), loja);
    }
    return r;
}

} // namespace zv::precos::etiquetas
