/*
 * Builds printed label sheets as report objects and reads the customer and product lists used to
 * fill them. The reads map query rows to code and name pairs or to address records, sharing the
 * row reader of the selection code. Each sheet function starts from one helper that sets paper and
 * margins, then places texts at fixed millimetre positions and hands the report to the caller, who
 * owns it. Positions, box heights and band heights depend on each other, so a change to one has to
 * be checked against its neighbours.
 */
#include "pricing/etiquetas/RelEtiquetas.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "platform/db/Consulta.h"
#include "platform/report/Dados.h"
#include "platform/report/Relatorio.h"

namespace zv::precos::etiquetas {

using zv::db::Consulta;
using zv::rel::Relatorio;
using zv::rel::TipoBanda;

namespace {

// Reads by position, so the SQL must select the code first and the name second; the rows keep the
// order the query gives them.
QList<std::pair<int, QString>> pares(const QSqlDatabase& db, const QString& sql)
{
    Consulta q(db, sql);
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// The column names are those leEnderecoPessoa looks up, and the trailing blank lets a WHERE be
// appended directly. The inner joins leave out a person who has no address or no customer row.
const QString SelecaoCliente = QStringLiteral(
    "SELECT P.cdPessoa, P.nmPessoa, E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsBairro, E.dsCep, E.dsCidade, E.dsUf "
    "FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa JOIN Cliente C ON C.cdPessoa = P.cdPessoa ");

// A sheet: one page of its size with its margins, drawn in one band.
std::unique_ptr<Relatorio> folha(const QString& titulo, double altura, double largura, double esquerda, double direita)
{
    // Height comes before width in the parameters, while QSizeF takes the width first:
    // folha(titulo, 25, 160, ...) is a strip 160 wide and 25 high.
    auto r = std::make_unique<Relatorio>();
    r->titulo = titulo;
    r->definePapel(QSizeF(largura, altura));
    r->margens = QMarginsF(esquerda, 0, direita, 0);
    // Only folhaEnderecos gives its report data rows; the other sheets draw everything in the
    // title band, so the report has to print without rows too.
    r->imprimeVazio = true;
    return r;
}

// Writes the four lines of one address from x on. They start 5 mm apart with boxes 4.5 high, so
// they do not touch. The suffix keeps the item names of two labels in the same band apart, such as
// QRLblNome1 and QRLblNome2.
void endereco(zv::rel::Banda& b, double x, const PessoaEtiqueta& p, const QString& sufixo)
{
    const double l = 65, a = 4.5;
    const auto t = [&](double y, const QString& texto, const char* nome) {
        b.texto(x, y, l, a, texto).tamanhoFonte(9.75).chamado(QString::fromLatin1(nome) + sufixo);
    };
    // A postal code of eight characters gets its hyphen after the fifth, so 12345678 prints as
    // 12345-678; another length prints as stored.
    const QString cep = p.dsCep.size() == 8 ? p.dsCep.left(5) + QLatin1Char('-') + p.dsCep.mid(5) : p.dsCep;
    t(1, p.nmPessoa, "QRLblNome");
    // Without a house number the comma is dropped too, so the street does not end in a dangling
    // separator.
    t(6, p.nmLogradouro + (p.nrNumero.isEmpty() ? QString() : QStringLiteral(", ") + p.nrNumero), "QRLblEndereco");
    t(11, p.dsBairro + QStringLiteral(" - ") + p.dsCidade, "QRLblBairro");
    t(16, p.dsUF + QStringLiteral("  ") + cep, "QRLblCep");
}

} // namespace

QList<std::pair<int, QString>> produtosDireto(const QSqlDatabase& db)
{
    return pares(db, QStringLiteral("SELECT cdProduto, nmProduto FROM Produto ORDER BY zv_ordem(nmProduto), cdProduto"));
}

QList<std::pair<int, QString>> tiposCliente(const QSqlDatabase& db)
{
    return pares(db, QStringLiteral("SELECT cdCodigo, nmTipo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
}

QList<std::pair<int, QString>> clientesDireto(const QSqlDatabase& db)
{
    return pares(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                    "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Fills only the address part of each record; the document, company name and registration date
// stay empty because SelecaoCliente does not select them.
QList<PessoaEtiqueta> clientesDoTipo(const QSqlDatabase& db, int tipo)
{
    Consulta q(db, SelecaoCliente + QStringLiteral("WHERE P.Ser = 'C' AND P.dsAtivo = 'S' AND C.cdCodigo = :tipo "
                                                   "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa({{"tipo", tipo}});
    QList<PessoaEtiqueta> r;
    while (q.proxima())
        r << leEnderecoPessoa(q);
    return r;
}

// Takes the first row found. The state of the customer is not tested here, unlike in
// clientesDoTipo.
std::optional<PessoaEtiqueta> clienteDireto(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db, SelecaoCliente + QStringLiteral("WHERE P.cdPessoa = :codigo"));
    q.executa({{"codigo", cdPessoa}});
    return q.proxima() ? std::optional<PessoaEtiqueta>(leEnderecoPessoa(q)) : std::nullopt;
}

std::unique_ptr<Relatorio> folhaProduto(const ProdutoEtiqueta& p)
{
    auto r = folha(QStringLiteral("Etiquetas de produto"), 25, 160, 20, 10);
    auto& b = r->banda(TipoBanda::Titulo, 25);
    // The two columns start at 0.8 and 71.2 with texts 60 wide, so the first ends at 60.8 and
    // leaves a gap before the second.
    for (const auto& [x, sufixo] : {std::pair{0.8, "1"}, std::pair{71.2, "2"}}) {
        const QString s = QString::fromLatin1(sufixo);
        b.texto(x, 0.5, 60, 6, QStringLiteral("Cód. ") + QString::number(p.cdProduto)).tamanhoFonte(14.25).chamado(QStringLiteral("QRLblCodigo") + s);
        // The description on up to two lines, in the room above the price (the label does not grow).
        b.texto(x, 7, 60, 9.5, p.nmProduto).tamanhoFonte(9).negrito().comQuebra(false).alinhado(Qt::AlignLeft | Qt::AlignTop)
            .chamado(QStringLiteral("QRLblDescricao") + s);
        b.texto(x, 16.7, 60, 4.5, QStringLiteral("R$ ") + precoEtiqueta(p.vlPreco)).tamanhoFonte(9).negrito().chamado(QStringLiteral("QRLblPreco") + s);
    }
    return r;
}

std::unique_ptr<Relatorio> folhaEnderecos(const QList<PessoaEtiqueta>& pessoas)
{
    auto r = folha(QStringLiteral("Etiquetas de clientes"), 25, 160, 20, 10);
    // One strip of two labels per row (and per page), the second column 20 mm after the first.
    QStringList colunas;
    // Gives the column order nome1, nome2, rua1, rua2 and so on. The row values below are appended
    // in this same alternation, so the two loops must change together.
    for (const char* c : {"nome", "rua", "bairro", "cep"})
        colunas << QString::fromLatin1(c) + QLatin1Char('1') << QString::fromLatin1(c) + QLatin1Char('2');
    zv::rel::Dados dados(colunas);
    const auto linhas = [](const PessoaEtiqueta& p) {
        const QString cep = p.dsCep.size() == 8 ? p.dsCep.left(5) + QLatin1Char('-') + p.dsCep.mid(5) : p.dsCep;
        return QStringList{p.nmPessoa, p.nmLogradouro + (p.nrNumero.isEmpty() ? QString() : QStringLiteral(", ") + p.nrNumero),
                           p.dsBairro + QStringLiteral(" - ") + p.dsCidade, p.dsUF + QStringLiteral("  ") + cep};
    };
    // Takes the persons two at a time. Five persons give three rows, and the last one has four
    // empty texts on its right side because each row must fill all eight columns.
    for (int i = 0; i < pessoas.size(); i += 2) {
        const QStringList a = linhas(pessoas.at(i));
        const QStringList b = i + 1 < pessoas.size() ? linhas(pessoas.at(i + 1)) : QStringList(4, QString());
        QVariantList v;
        for (int k = 0; k < 4; ++k)
            v << a.at(k) << b.at(k);
        dados.acrescenta(v);
    }
    r->defineDados(dados);
    const double coluna = (r->larguraUtil() - 20) / 2;
    // The band is as high as the paper, 25, so one data row takes up a whole page.
    auto& banda = r->banda(TipoBanda::Detalhe, 25);
    for (int lado = 1; lado <= 2; ++lado) {
        const double x = lado == 1 ? 0 : coluna + 20;
        int k = 0;
        for (const char* c : {"nome", "rua", "bairro", "cep"}) {
            const QString coluna = QString::fromLatin1(c) + QString::number(lado);
            // The postfix increment moves down one line per field, giving y = 1, 6, 11 and 16, the
            // same heights that endereco uses.
            banda.campo(x, 1 + 5 * k++, 65, 4.5, coluna).tamanhoFonte(9.75).chamado(QStringLiteral("QRDb") + coluna);
        }
    }
    return r;
}

std::unique_ptr<Relatorio> folhaEnderecoDuplo(const PessoaEtiqueta& p)
{
    auto r = folha(QStringLiteral("Etiqueta de cliente"), 25, 160, 20, 10);
    auto& b = r->banda(TipoBanda::Titulo, 25);
    endereco(b, 4, p, QStringLiteral("1"));
    endereco(b, 88.6, p, QStringLiteral("2"));
    return r;
}

std::unique_ptr<Relatorio> folhaPequena(const ProdutoEtiqueta& p, bool descricao, bool preco)
{
    auto r = folha(QStringLiteral("Etiquetas pequenas"), 34.4, 210.1, 15, 10);
    auto& b = r->banda(TipoBanda::Titulo, 34);
    int n = 0;
    // Labels are numbered row by row, so label 6 is the first of the lower row. The lowest price
    // box ends at 18.3 + 10.5 + 5 = 33.8, just inside the band of 34.
    for (double y : {0.5, 18.3})
        for (double x : {1.6, 31.8, 61.4, 91.0, 120.7}) {
            ++n;
            // A description of the column's 40 characters takes three lines; the price goes below them.
            if (descricao)
                b.texto(x, y, 28, 10, p.nmProduto).tamanhoFonte(8).comQuebra(false).chamado(QStringLiteral("QRLblCodigo%1").arg(n));
            else
                b.texto(x, y, 28, 5, QStringLiteral("Cód. ") + QString::number(p.cdProduto)).tamanhoFonte(12).chamado(QStringLiteral("QRLblCodigo%1").arg(n));
            // The price sits lower under a description, whose box is 10 high, than under the code,
            // whose box is only 5 high.
            if (preco)
                b.texto(x, y + (descricao ? 10.5 : 9), 28, 5, QStringLiteral("R$") + precoEtiqueta(p.vlPreco))
                    .tamanhoFonte(12)
                    .chamado(QStringLiteral("QRLblPreco%1").arg(n));
        }
    return r;
}

std::unique_ptr<Relatorio> folhaEspecifica(TipoEspecifica tipo, const LinhaEspecifica& l, const QString& empresa)
{
    std::unique_ptr<Relatorio> r;
    // There is no default branch, so a new kind needs its own case here; without one the function
    // would return a null pointer.
    switch (tipo) {
    case TipoEspecifica::Pequena: {
        r = folha(QStringLiteral("Etiquetas pequenas"), 32.5, 266.7, 7, 0);
        auto& b = r->banda(TipoBanda::Titulo, 32);
        int n = 0;
        // Two rows of five labels. The lower row ends at 16.5 + 10.5 + 4.5 = 31.5, within the band
        // of 32, so little room is left for another line.
        for (double y : {0.5, 16.5})
            for (double x : {10.3, 40.2, 70.1, 99.7, 129.9}) {
                ++n;
                // The company name on two lines, as the label without price splits it: a name of the
                // column's 40 characters is printed whole above the codes.
                b.texto(x, y, 28, 3, empresa.left(20)).tamanhoFonte(6.75).chamado(QStringLiteral("QRLblEmpresa%1").arg(n));
                // Holds what follows the twentieth character; a company name of 20 characters or
                // fewer leaves this line empty.
                b.texto(x, y + 3, 28, 3, empresa.mid(20)).tamanhoFonte(6.75).chamado(QStringLiteral("QRLblEmpresaB%1").arg(n));
                b.texto(x, y + 6, 28, 4.5, QStringLiteral("Cod: ") + l.codigo).chamado(QStringLiteral("QRLblCodigo%1").arg(n));
                b.texto(x, y + 10.5, 28, 4.5, QStringLiteral("Forn: ") + l.fornecedor).chamado(QStringLiteral("QRLblFornecedor%1").arg(n));
            }
        break;
    }
    case TipoEspecifica::Preco:
    case TipoEspecifica::Referencia: {
        // Both kinds share one drawing and differ in paper, top line and bottom line: the price
        // label ends with the product code, the reference label with the supplier code.
        const bool preco = tipo == TipoEspecifica::Preco;
        r = preco ? folha(QStringLiteral("Etiquetas com preço"), 37.8, 210.1, 10, 0)
                  : folha(QStringLiteral("Etiquetas com referência"), 37.8, 266.7, 7, 0);
        auto& b = r->banda(TipoBanda::Titulo, 37);
        int n = 0;
        for (double x : {2.0, 95.0}) {
            ++n;
            b.texto(x, 0.5, 85, 7, preco ? QStringLiteral("Preço: ") + l.preco : QStringLiteral("REF: ") + l.referencia)
                .tamanhoFonte(15.75).negrito().chamado(QStringLiteral("QRLblTopo%1").arg(n));
            b.linha(x, 8.5, x + 85, 8.5);
            // The description box ends at 26.5, between the rules at 8.5 and 27.5, so moving a
            // rule means resizing this box.
            b.texto(x, 9.5, 85, 17, l.descricao).comQuebra(false).chamado(QStringLiteral("QRLblDescricao%1").arg(n));
            b.linha(x, 27.5, x + 85, 27.5);
            b.texto(x, 28.5, 85, 5, QStringLiteral("Cod: ") + (preco ? l.codigo : l.fornecedor))
                .tamanhoFonte(9.75).negrito().chamado(QStringLiteral("QRLblCodigo%1").arg(n));
        }
        break;
    }
    case TipoEspecifica::SemPreco: {
        r = folha(QStringLiteral("Etiquetas sem preço"), 37.8, 266.7, 7, 0);
        auto& b = r->banda(TipoBanda::Titulo, 37);
        int n = 0;
        for (double x : {12.2, 48.2, 84.1}) {
            ++n;
            b.texto(x, 0.5, 34, 4, empresa.left(20)).tamanhoFonte(8.25).negrito().chamado(QStringLiteral("QRLblEmpresa%1").arg(n));
            // Takes at most 60 characters after the first 20, so a company name is cut after its
            // eightieth character.
            b.texto(x, 4.5, 34, 4, empresa.mid(20, 60)).tamanhoFonte(8.25).negrito().chamado(QStringLiteral("QRLblEmpresaB%1").arg(n));
            b.linha(x, 9, x + 34, 9);
            b.texto(x, 10, 34, 17, l.descricao).comQuebra(false).chamado(QStringLiteral("QRLblDescricao%1").arg(n));
            b.linha(x, 28, x + 34, 28);
            b.texto(x, 29, 34, 5, QStringLiteral("Cod: ") + l.codigo).chamado(QStringLiteral("QRLblCodigo%1").arg(n));
        }
        break;
    }
    }
    return r;
}

} // namespace zv::precos::etiquetas
