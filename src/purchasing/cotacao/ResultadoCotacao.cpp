// The ranking of the suppliers' offers of a quotation.
#include "purchasing/cotacao/ResultadoCotacao.h"

#include <algorithm>
#include <optional>

namespace zv::compras {

double valorOferta(const TPrecoCotacao& p)
{
    return p.vlPreco + p.vlPreco * p.nrIPI / 100;
}

namespace {

// The smallest offer strictly above `piso` (any offer when there is no floor), the first visited on
// equal values.
int menorAcima(const QList<double>& v, std::optional<double> piso)
{
    int melhor = -1;
    for (int i = 0; i < v.size(); ++i) {
        if (!(v[i] > 0) || (piso && !(v[i] > *piso)))
            continue;
        if (melhor < 0 || v[i] < v[melhor])
            melhor = i;
    }
    return melhor;
}

// The n-th supplier (1 = the first) whose offer equals `valor`, counting from the first visited.
int enesimoIgual(const QList<double>& v, double valor, int n)
{
    for (int i = 0; i < v.size(); ++i)
        if (v[i] > 0 && v[i] == valor && --n == 0)
            return i;
    return -1;
}

} // namespace

std::array<int, 3> classificaOfertas(const QList<double>& v)
{
    std::array<int, 3> r{-1, -1, -1};
    r[0] = menorAcima(v, std::nullopt);
    if (r[0] < 0)
        return r;
    const double menor = v[r[0]];
    r[1] = enesimoIgual(v, menor, 2);
    if (r[1] < 0)
        r[1] = menorAcima(v, menor);
    if (r[1] < 0)
        return r;
    const double segundo = v[r[1]];
    r[2] = enesimoIgual(v, segundo, 3);
    if (r[2] < 0)
        r[2] = menorAcima(v, segundo);
    return r;
}

qsizetype TResultadoCotacao::cotados(const QList<TLinhaResultado>& pagina)
{
    return std::count_if(pagina.begin(), pagina.end(), [](const TLinhaResultado& l) { return l.temFornecedor(); });
}

TResultadoCotacao calculaResultado(const TCotacao& c)
{
    TResultadoCotacao r;
    for (const TProdutoCotacao& p : c.produtos) {
        QList<double> valores;
        for (qsizetype k = 0; k < c.fornecedores.size(); ++k)
            valores << valorOferta(p.preco(k));
        const std::array<int, 3> rank = classificaOfertas(valores);
        for (int pagina = 0; pagina < 3; ++pagina) {
            // A page lists the products that reached the rank before it.
            if (pagina == 0 ? rank[0] < 0 : rank[pagina - 1] < 0)
                break;
            TLinhaResultado l;
            l.linha = static_cast<int>(r.paginas[pagina].size()) + 1;
            l.cdProduto = p.cdProduto;
            l.dsReferencia = p.dsReferencia;
            l.nmProduto = p.nmProduto;
            l.nrQtd = p.nrQtd;
            const int k = rank[pagina];
            if (k >= 0) {
                const TFornecedorCotacao& f = c.fornecedores[k];
                l.fornecedor = k;
                l.cdFornecedor = f.cdPessoa;
                l.nmFornecedor = f.nmPessoa;
                l.nrICMS = f.nrICMS;
                l.vlPreco = p.preco(k).vlPreco;
                l.nrIPI = p.preco(k).nrIPI;
                l.valor = valores[k];
            }
            r.paginas[pagina] << l;
        }
    }
    return r;
}

} // namespace zv::compras
