/*
 * Builds the column layout of person reports by adding named elements to the bands it is given.
 * Each title goes on the header band and its query field on the detail band with the same x and
 * width, so data prints under its title. One layout walks a table from the caller and adds up the
 * positions; the other has fixed places for an address list. A last piece puts the row count on
 * the summary band.
 */
#include "people/pessoas/RelatorioPessoa.h"

namespace zv::cadastros {

using namespace zv::rel;
using zv::cadastros::ColunaImpressa;
using zv::cadastros::colunasLadoALado;

void colunasLadoALado(Banda& cabecalho, Banda& detalhe, std::span<const ColunaImpressa> colunas, double espaco)
{
    // Left edge of the next column: widths 16 and 72 with `espaco` 2 put the first three columns
    // at 0, 18 and 92.
    double x = 0;
    for (const ColunaImpressa& c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        Elemento& titulo = cabecalho.texto(x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        titulo.chamado(QStringLiteral("QRLbl") + nome);
        Elemento& valor = detalhe.campo(x, 0, c.largura, 5, QString::fromUtf8(c.campo)).chamado(QStringLiteral("QRDB") + nome);
        // The exact element name decides the alignment, not the query column or the title.
        if (nome == QLatin1String("Codigo")) {
            titulo.aDireita();
            valor.aDireita();
        } else {
            detalhe.quebraEmpurrando(valor); // a name or an address prints whole; the line grows
        }
        x += c.largura + espaco;
    }
}

CabecalhoEnderecos colunasEnderecos(Banda& cabecalho, Banda& detalhe, const QString& nome, double largura)
{
    struct Coluna {
        const char* titulo; // null: the name's
        const char* campo;
        double x, largura;
    };
    // Each x is the previous x plus its width plus a gap of 2: 18 + 72 + 2 = 92. The last column
    // ends at 259.
    static const Coluna colunas[] = {{"Código", "cdPessoa", 0, 16},       {nullptr, "nmPessoa", 18, 72},
                                     {"Endereço", "nmLogradouro", 92, 72}, {"Bairro", "dsBairro", 166, 40},
                                     {"Cidade", "dsCidade", 208, 42},      {"Uf", "dsUf", 252, 7}};
    CabecalhoEnderecos r{};
    cabecalho.texto(0, 1, 16, 5, QStringLiteral("Filtro ->")).negrito().chamado(QStringLiteral("QRLabel1"));
    // Created empty; the returned pointers let the caller write the filter texts later.
    r.pessoa = &cabecalho.texto(18, 1, 70, 5, QString()).chamado(QStringLiteral("QRLblPessoa"));
    r.ativo = &cabecalho.texto(92, 1, 60, 5, QString()).chamado(QStringLiteral("QRLblAtivo"));
    cabecalho.linha(0, 6.5, largura, 6.5);
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        Elemento& titulo = cabecalho.texto(c.x, 7, c.largura, 5, c.titulo ? QString::fromUtf8(c.titulo) : nome)
                               .negrito()
                               .chamado(QStringLiteral("QRLbl") + campo);
        // Only the row with a null title sets `r.nome`, so the table must keep exactly one.
        if (!c.titulo)
            r.nome = &titulo;
        Elemento& valor = detalhe.campo(c.x, 0, c.largura, 5, campo).chamado(QStringLiteral("QRDB") + campo);
        if (campo != QLatin1String("cdPessoa"))
            detalhe.quebraEmpurrando(valor); // names and addresses print whole; the line and the one below move
    }
    return r;
}

void totalListados(Banda& resumo)
{
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}

} // namespace zv::cadastros
