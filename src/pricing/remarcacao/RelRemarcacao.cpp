/*
 * Prints recorded price re-markings, one group per re-marking with its date and user, and one line
 * per product with old and new prices. The constructor runs the statement for the given codes
 * before it lays out the bands, which then pick their values from the rows by field name. The
 * period and filter texts are just printed in the heading and do not narrow the rows.
 */
#include "pricing/remarcacao/RelRemarcacao.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "platform/report/Relatorio.h"

using namespace zv::rel;

namespace zv::precos {

TfrmRelRemarcacao::TfrmRelRemarcacao(const QString& remarcacoes, const QString& itens, const QString& periodo,
                                     const QString& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelRemarcacao"));
    setWindowTitle(QStringLiteral("Relatório de Remarcação de Preços"));
    QRMdRel.titulo = QStringLiteral("Relatório de Remarcação de Preços");
    QRLblTitulo->texto = QStringLiteral("Relatório de Remarcação de Preços");
    TDAOLojaConsultas::getQueryRemarcacaoPrecos(remarcacoes, itens).preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 18);
    cabecalho.texto(0, 0, 90, 5, QStringLiteral("Período: ") + periodo).chamado(QStringLiteral("QRLblPeriodo"));
    cabecalho.texto(92, 0, 100, 5, QStringLiteral("Filtro: ") + filtro).chamado(QStringLiteral("QRLblFiltro"));
    cabecalho.texto(100, 6, 40, 5, QStringLiteral("Varejo")).negrito();
    cabecalho.texto(144, 6, 40, 5, QStringLiteral("Atacado")).negrito();
    const char* const titulos[] = {"Código", "Descrição", "Anterior", "Atual", "Anterior", "Atual"};
    // Left edges shared by titles and values: 0 and 18 for code and description, 100 and 122 under
    // Varejo, 144 and 166 under Atacado. Moving a price column means moving its section title as
    // well.
    const double xs[] = {0, 18, 100, 122, 144, 166};
    for (int i = 0; i < 6; ++i) {
        Elemento& t = cabecalho.texto(xs[i], 12, i < 2 ? 80 : 20, 5, QString::fromUtf8(titulos[i])).negrito();
        if (i >= 2)
            t.aDireita();
    }
    // A new group starts when cdRemarcacao changes, so the statement has to return the products of
    // one re-marking together.
    Grupo& g = QRMdRel.grupo(QStringLiteral("cdRemarcacao"));
    Banda& grupo = g.cabecalho(7);
    grupo.texto(0, 1, 22, 5, QStringLiteral("Remarcação")).negrito();
    grupo.campo(23, 1, 15, 5, QStringLiteral("cdRemarcacao"));
    grupo.texto(40, 1, 10, 5, QStringLiteral("Data")).negrito();
    grupo.campo(51, 1, 25, 5, QStringLiteral("data")).comMascara(QStringLiteral("dd/mm/yyyy"));
    grupo.texto(78, 1, 8, 5, QStringLiteral("Dia")).negrito();
    grupo.campo(87, 1, 30, 5, QStringLiteral("Dia")).comQuebra();
    grupo.texto(120, 1, 16, 5, QStringLiteral("Usuário")).negrito();
    grupo.campo(137, 1, 60, 5, QStringLiteral("nmPessoa")).comQuebra(); // long names wrap, never cut
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(0, 0, 16, 5, QStringLiteral("cdProduto"));
    detalhe.campo(18, 0, 80, 5, QStringLiteral("nmProduto")).comQuebra();
    const char* const precos[] = {"precoVarejoAntigo", "precoVarejoNovo", "precoAtacadoAntigo", "precoAtacadoNovo"};
    // Prices use xs from index 2 on: i = 0 lands at 100 mm and i = 3 at 166 mm, right aligned in
    // 20 mm like their titles.
    for (int i = 0; i < 4; ++i)
        detalhe.campo(xs[i + 2], 0, 20, 5, QString::fromLatin1(precos[i])).comMascara(QStringLiteral("#,##0.00")).aDireita();
}

} // namespace zv::precos

#include "moc_RelRemarcacao.cpp"
