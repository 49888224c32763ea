/*
 * Builds the whole report in its constructor: titles and page first, then the caller's prepared
 * statement run into the report's own query, then the bands that print its rows. Taking the
 * statement ready-made keeps the choice of employees and their order with the caller.
 */
#include "people/funcionarios/RelFuncionario.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::ColunaImpressa;
using zv::cadastros::colunasLadoALado;
using zv::cadastros::totalListados;

TFrmRelFuncionario::TFrmRelFuncionario(const ConsultaPreparada& lista, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFuncionario"));
    setWindowTitle(QStringLiteral("Relatório de Funcionários"));
    QRMdRel.titulo = QStringLiteral("Relatório de Funcionários");
    QRLblTitulo->texto = QStringLiteral("Relatório de Funcionários");

    const double l = cartaPaisagem();

    lista.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    // The seven widths add up to 238: widening one column uses up page width, whose usable part is
    // l.
    static const ColunaImpressa colunas[] = {
        {"Código", "Código", "Codigo", 16},     {"Funcionário", "Funcionario", "Funcionario", 58},
        {"Cargo", "Cargo", "Cargo", 28},        {"Endereço", "Endereço", "Endereco", 58},
        {"Bairro", "Bairro", "Bairro", 34},     {"Cidade", "Cidade", "Cidade", 36},
        {"Uf", "Estado", "Uf", 8},
    };
    // The rule at 6.5 lies just inside the 7-high heading band, below the titles.
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    colunasLadoALado(cabecalho, detalhe, colunas, 2);
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    totalListados(resumo);
}

#include "moc_RelFuncionario.cpp"
