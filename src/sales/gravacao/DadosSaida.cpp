// The grid's texts read into the typed lines the save takes.
#include "sales/gravacao/DadosSaida.h"

#include "platform/core/LimiteNumero.h"

#include <cmath>
#include <limits>

namespace zv::vendas {

// Total with number 3 gives "Total (item 3)".
QString campoDoItem(const char* campo, int numero)
{
    return QStringLiteral("%1 (item %2)").arg(QString::fromUtf8(campo)).arg(numero);
}

namespace {

double numeroDoItem(const QString& texto, const char* campo, int numero)
{
    return leNumeroDaSaida(texto, campoDoItem(campo, numero));
}

// A cost cell: 0 when it is not a number.
double custoDe(const QString& texto)
{
    bool ok = false;
    const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

double leNumeroDaSaida(const QString& texto, const QString& campo)
{
    const std::optional<double> v = zv::leNumeroTexto(texto);
    // recusaNaoNumero must not return, since the lines below dereference v.
    if (!v)
        zv::recusaNaoNumero(campo);
    zv::exigeNumero(*v, campo);
    return *v;
}

zv::Currency leValorDaSaida(const QString& texto, const QString& campo)
{
    return zv::Currency::paraQuatroCasas(leNumeroDaSaida(texto, campo), campo);
}

// Cells are read in a fixed order, so a line with several bad cells is refused for the first one,
// starting with the code, which must be 1 or more.
TLinhaDaSaida leLinhaDaSaida(const LinhaSaida& l, int numero)
{
    TLinhaDaSaida r;
    r.cdProduto = zv::inteiroDoCampo(l[ColCodigo], campoDoItem("Código", numero), 1, std::numeric_limits<int>::max());
    r.descricao = l[ColDescricao];
    r.qtd = numeroDoItem(l[ColQtd], "Quantidade", numero);
    r.precoVenda = numeroDoItem(l[ColPVenda], "Preço de venda", numero);
    // An empty cell leaves the optional unset, so a missing list price stays distinct from a price
    // of 0.
    if (!l[ColPrecoBruto].isEmpty())
        r.precoBruto = numeroDoItem(l[ColPrecoBruto], "Preço bruto", numero);
    r.total = zv::Currency::paraQuatroCasas(numeroDoItem(l[ColTotal], "Total", numero), campoDoItem("Total", numero));
    if (!l[ColComissao].trimmed().isEmpty())
        r.comissao = zv::Currency::paraQuatroCasas(numeroDoItem(l[ColComissao], "Comissão", numero),
                                                   campoDoItem("Comissão", numero));
    r.lote = l[ColLote];
    r.validade = l[ColValidade];
    r.cfop = l[ColCFOP].trimmed();
    // Costs go through custoDe, so an unreadable one becomes 0 and does not stop the sale.
    r.vlCompra = custoDe(l[ColCompra]);
    r.nrCustoAquisicao = custoDe(l[ColAquisicao]);
    return r;
}

QList<TLinhaDaSaida> leLinhasDaSaida(const QList<LinhaSaida>& linhas)
{
    QList<TLinhaDaSaida> r;
    for (const LinhaSaida& l : linhas) {
        // Stops rather than skips: with rows 1, 2 and 4 filled and row 3 without a code, two lines
        // are returned.
        if (l[ColCodigo].trimmed().isEmpty())
            break;
        // The size before the append plus one gives item numbers from 1, which match the grid rows
        // because no row is skipped.
        r.append(leLinhaDaSaida(l, int(r.size()) + 1));
    }
    return r;
}

QList<TCompostoDaSaida> leCompostosDaSaida(const QList<TProdutoComposto>& compostos)
{
    QList<TCompostoDaSaida> r;
    for (const TProdutoComposto& c : compostos) {
        // Taken before the append, so the first composite is number 1 in a refusal.
        const int n = int(r.size()) + 1;
        const QString campo = QStringLiteral("%1 (produto composto %2)");
        TCompostoDaSaida t;
        t.cdProduto = zv::inteiroDoCampo(c._codigo, campo.arg(QStringLiteral("Código")).arg(n), 1,
                                         std::numeric_limits<int>::max());
        t.nrqtd = c._quantidade;
        // The quantity is already a number here, so only its value is checked, with no text to
        // parse.
        zv::exigeNumero(t.nrqtd, campo.arg(QStringLiteral("Quantidade")).arg(n));
        t.vlTotal = zv::Currency::paraQuatroCasas(c._precoTotal, campo.arg(QStringLiteral("Valor")).arg(n));
        r.append(t);
    }
    return r;
}

} // namespace zv::vendas
