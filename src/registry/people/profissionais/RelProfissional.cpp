/*
 * Builds the printed list of professionals entirely in the constructor: it prepares the caller's
 * statement on the report's dataset, runs it, then lays out the header, detail and summary bands.
 * The rows are therefore those found when the object is created.
 */
#include "people/profissionais/RelProfissional.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::ColunaImpressa;
using zv::cadastros::colunasLadoALado;
using zv::cadastros::totalListados;

TFrmRelProfissional::TFrmRelProfissional(const ConsultaPreparada& lista, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelProfissional"));
    setWindowTitle(QStringLiteral("Relatório dos Profissionais"));
    QRMdRel.titulo = QStringLiteral("Lista dos Profissionais");
    QRLblTitulo->texto = QStringLiteral("Lista dos Profissionais");
    const double l = QRMdRel.larguraUtil();

    lista.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    // Each entry gives the caption, the list column to read, a name and a width. The second text
    // must match a column of the list statement, so the name is read from "Profissional". The
    // widths add up to 187.
    static const ColunaImpressa colunas[] = {
        {"Código", "Código", "Codigo", 14},  {"Nome", "Profissional", "Nome", 44}, {"Endereço", "Endereço", "Endereco", 40},
        {"Nº", "nrNumero", "Numero", 10},    {"Cidade", "Cidade", "Cidade", 26},   {"Bairro", "Bairro", "Bairro", 24},
        {"UF", "Estado", "Uf", 7},           {"Fone", "Fone", "Fone", 22},
    };
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    colunasLadoALado(cabecalho, detalhe, colunas, 1);
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    totalListados(resumo);
}

#include "moc_RelProfissional.cpp"
