/*
 * Raises or lowers product prices in bulk by one percentage and records the change. aplicaAumento
 * drives the work inside one transaction: it checks the parameters, turns the selection into an
 * SQL condition, locks those products, reads their prices, works out the new ones, writes them,
 * reads the table again for the history and logs one event. The same condition and values serve
 * the lock and both reads, so the three follow one rule. The transaction is confirmed last, so
 * leaving earlier keeps nothing.
 */
#include "pricing/aumento/AumentoPrecos.h"

#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <QVariantMap>
#include <cfenv>
#include <cmath>

namespace zv::precos {
namespace {

// One product's prices as Produto holds them; aplicaAumento keeps one set from before the writes
// and one from after.
struct Precos {
    double compra = 0;
    double varejo = 0;
    double atacado = 0;
};

// The selection's condition and values (empty condition: every product).
QString condicao(const ParametrosAumento& p, QVariantMap& valores)
{
    switch (p.alvo) {
    case AlvoAumento::Todos: return {};
    case AlvoAumento::Grupo:
        valores.insert(QStringLiteral("Grupo"), p.codigo);
        return QStringLiteral("cdGrupo = :Grupo AND dsAtivo = 'S'");
    case AlvoAumento::Fabricante:
        valores.insert(QStringLiteral("Grupo"), p.codigo);
        return QStringLiteral("cdPessoa_1 = :Grupo AND dsAtivo = 'S'");
    case AlvoAumento::Referencia: {
        // A blank last reference narrows the range to the first: "AB10" and "" select BETWEEN
        // "AB10" AND "AB10".
        const QString fim = p.referenciaFinal.trimmed().isEmpty() ? p.referenciaInicial : p.referenciaFinal;
        valores.insert(QStringLiteral("Grupo"), p.referenciaInicial);
        valores.insert(QStringLiteral("Grupo2"), fim);
        // Compared without case or accents, as typed references are everywhere else.
        return QStringLiteral("zv_fold(dsReferencia) BETWEEN zv_fold(:Grupo) AND zv_fold(:Grupo2) AND dsAtivo = 'S'");
    }
    case AlvoAumento::Familia:
        valores.insert(QStringLiteral("CDFAMILIA"), p.codigo);
        return QStringLiteral("cdProduto IN (SELECT cdProduto FROM IteFamiliaProduto WHERE cdFamilia = :CDFAMILIA) "
                              "AND dsAtivo = 'S'");
    }
    return {};
}

// Keys the prices by product code. A QHash has no order of its own, so a caller that needs the
// codes in ascending order passes ordem; nullptr skips it. onde is pasted into the SQL as it
// stands, so values belong in valores, not in the text.
QHash<int, Precos> seleciona(const QSqlDatabase& db, const QString& onde, const QVariantMap& valores, QList<int>* ordem)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, vlCompra, vlPreco, vlAtacado FROM Produto%1 ORDER BY cdProduto")
                               .arg(onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    QHash<int, Precos> r;
    while (q.proxima()) {
        const int codigo = q.valor(0).toInt();
        r.insert(codigo, {q.valor(1).toDouble(), q.valor(2).toDouble(), q.valor(3).toDouble()});
        if (ordem)
            ordem->append(codigo);
    }
    return r;
}

// Rounds first and checks afterwards, so the limits apply to the price that would be written:
// 19.90 at a factor of 1.1 is 21.89, and with one decimal 21.9 is checked. campo names the price
// and the product in the error.
double precoAumentado(double antigo, double fator, const ParametrosAumento& p, const QString& campo)
{
    const double novo = arredondaAumento(antigo * fator, p.casas, p.zeroOuCinco);
    zv::exigeNumero(novo, campo);
    zv::exigeDinheiro(zv::Currency::paraQuatroCasas(novo, campo), campo, zv::Sinal::Qualquer);
    return novo;
}

} // namespace

double arredondaAumento(double valor, int casas, bool zeroOuCinco)
{
    if (zeroOuCinco)
        return Arredonda(casas, valor);
    // Moves the wanted decimal to the units, rounds there and moves it back. With 2 decimals,
    // 2.125 becomes 212.5, then 212, then 2.12, while 2.375 becomes 237.5, then 238, then 2.38.
    const long double escala = std::pow(10.0L, casas);
    // nearbyintl obeys the current rounding mode, so halves go to even only under FE_TONEAREST.
    // The previous mode is put back so that the caller's other arithmetic is not changed.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(static_cast<long double>(valor) * escala) / escala;
    std::fesetround(modo);
    return static_cast<double>(r);
}

QString textoEventoAumento(const ParametrosAumento& p)
{
    QString t = p.percentual > 0 ? QStringLiteral("Aumento dos preços ") : QStringLiteral("Diminuição dos preços ");
    t += p.compra ? QStringLiteral("de compra, ") : QStringLiteral("de venda, ");
    switch (p.tipo) {
    case TipoPrecoAumento::Ambos: t += QStringLiteral("preço de atacado e varejo, "); break;
    case TipoPrecoAumento::Varejo: t += QStringLiteral("preço de varejo, "); break;
    case TipoPrecoAumento::Atacado: t += QStringLiteral("preço de atacado, "); break;
    }
    switch (p.alvo) {
    case AlvoAumento::Todos: t += QStringLiteral("de todos os produtos"); break;
    case AlvoAumento::Grupo: t += QStringLiteral("do grupo ") + p.nomeSelecao; break;
    case AlvoAumento::Fabricante: t += QStringLiteral("do fabricante ") + p.nomeSelecao; break;
    case AlvoAumento::Referencia: t += QStringLiteral("da referência ") + p.referenciaInicial; break;
    case AlvoAumento::Familia: t += QStringLiteral("da família ") + p.nomeSelecao; break;
    }
    return t;
}

void verificaAumento(const ParametrosAumento& p)
{
    // The floor of -100 keeps the factor in aplicaAumento from turning negative: at -100 it is
    // exactly 0.
    zv::exigeFaixa(p.percentual, QStringLiteral("Porcentagem"), -100);
    if (p.casas < 1 || p.casas > 4)
        throw zv::Erro(QStringLiteral("Arredondamento inválido: escolha uma casa decimal de 1 a 4."));
    // A code of 0 or less means nothing was chosen: the default is -1, and an empty text converted
    // to a number gives 0. For references only the first is required, since condicao fills in a
    // blank last one.
    switch (p.alvo) {
    case AlvoAumento::Todos: break;
    case AlvoAumento::Grupo:
        if (p.codigo <= 0)
            throw zv::Erro(QStringLiteral("Selecione o grupo!"));
        break;
    case AlvoAumento::Fabricante:
        if (p.codigo <= 0)
            throw zv::Erro(QStringLiteral("Selecione o fabricante!"));
        break;
    case AlvoAumento::Familia:
        if (p.codigo <= 0)
            throw zv::Erro(QStringLiteral("Selecione a família!"));
        break;
    case AlvoAumento::Referencia:
        if (p.referenciaInicial.trimmed().isEmpty())
            throw zv::Erro(QStringLiteral("Informe a referência!"));
        break;
    }
}

QList<OpcaoAumento> opcoesAumento(const QSqlDatabase& db, AlvoAumento alvo)
{
    // Each query must return the name first and the code second, the order in which OpcaoAumento
    // is filled below.
    QString sql;
    switch (alvo) {
    case AlvoAumento::Grupo: sql = QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"); break;
    case AlvoAumento::Fabricante:
        sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                             "WHERE F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case AlvoAumento::Familia:
        sql = QStringLiteral("SELECT nmFamilia, cdFamilia FROM FamiliaProduto WHERE dsAtivo = 'S' ORDER BY zv_ordem(nmFamilia), cdFamilia");
        break;
    default: return {};
    }
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<OpcaoAumento> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

int aplicaAumento(const QSqlDatabase& db, const ParametrosAumento& p)
{
    verificaAumento(p);
    // 10 gives a factor of 1.1 and -25 gives 0.75.
    const double fator = 1 + p.percentual / 100;
    QVariantMap valores;
    const QString onde = condicao(p, valores);

    zv::db::Transacao t(db);
    // The lock comes before the read, so that the old prices used in the calculation still stand
    // when the new ones are written. It is given a condition even for all products, hence 1 = 1.
    if (onde.isEmpty())
        zv::dominio::travaProdutosOnde(db, QStringLiteral("1 = 1"));
    else
        zv::dominio::travaProdutosOnde(db, onde, valores);
    QList<int> ordem;
    const QHash<int, Precos> antes = seleciona(db, onde, valores, &ordem);
    if (ordem.isEmpty())
        return 0;

    // A purchase rise leaves both sale prices out whatever tipo says; in a sale rise, Ambos passes
    // both tests.
    const bool varejo = !p.compra && p.tipo != TipoPrecoAumento::Atacado;
    const bool atacado = !p.compra && p.tipo != TipoPrecoAumento::Varejo;
    // Every new price is worked out and checked before the first write: one that a document could
    // not carry refuses the whole rise, naming the product, and nothing is written.
    QList<TDAOProduto::TAumentoPreco> novos;
    for (int codigo : ordem) {
        const Precos& v = antes[codigo];
        TDAOProduto::TAumentoPreco a;
        a.cdProduto = codigo;
        if (p.compra)
            a.compra = precoAumentado(v.compra, fator, p, QStringLiteral("Preço de compra do produto %1").arg(codigo));
        if (varejo)
            a.varejo = precoAumentado(v.varejo, fator, p, QStringLiteral("Preço de varejo do produto %1").arg(codigo));
        if (atacado)
            a.atacado = precoAumentado(v.atacado, fator, p, QStringLiteral("Preço de atacado do produto %1").arg(codigo));
        novos << a;
    }
    // With remarcacao on, sale prices wait for the re-marking, so novos may differ from what is in
    // force. That is why the history below reads the table again instead of using novos.
    for (const TDAOProduto::TAumentoPreco& a : novos)
        TDAOProduto::GravaAumentoPreco(t, a, p.remarcacao, p.data);

    // The price-change history of what the rise put into force.
    const QHash<int, Precos> depois = seleciona(db, onde, valores, nullptr);
    TProdutoAlterado historico(db);
    const QDateTime quando(p.data, QTime(0, 0));
    for (int codigo : ordem) {
        // Reading a missing key from a const QHash gives a default Precos, which would enter the
        // history as new prices of zero.
        if (!depois.contains(codigo))
            continue;
        const Precos& a = antes[codigo];
        const Precos& d = depois[codigo];
        // One object serves all the rows, so every field is set again on each turn and nothing
        // carries over from the previous product.
        historico.setcdProduto(codigo);
        historico.setcdPessoa(p.cdUsuario);
        historico.setprecoCompraAntigo(zv::Currency::paraQuatroCasas(a.compra));
        historico.setprecoCompraNovo(zv::Currency::paraQuatroCasas(d.compra));
        historico.setprecoVarejoAntigo(zv::Currency::paraQuatroCasas(a.varejo));
        historico.setprecoVarejoNovo(zv::Currency::paraQuatroCasas(d.varejo));
        historico.setprecoAtacadoAntigo(zv::Currency::paraQuatroCasas(a.atacado));
        historico.setprecoAtacadoNovo(zv::Currency::paraQuatroCasas(d.atacado));
        historico.setdataAlteracaoCompra(quando);
        historico.setdataAlteracaoVarejo(quando);
        historico.setdataAlteracaoAtacado(quando);
        historico.Salvar();
    }

    // Logged before the confirmation, so the event and the prices are kept or undone together. The
    // typed percentage gets its sign here: "10,00" becomes "10,00%".
    LogEventos::nomeiaDocumento(db, QStringLiteral("a alteração de preços"),
                                LogEventos::salva(textoEventoAumento(p), quando, LogEventos::HoraServidor(db),
                                                  p.textoPercentual + QLatin1Char('%'), QString(), zv::Currency(),
                                                  p.cdUsuario, QStringLiteral("1"), QString(), db));
    t.confirma();
    return static_cast<int>(ordem.size());
}

} // namespace zv::precos
