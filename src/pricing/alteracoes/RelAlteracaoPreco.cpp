#include "pricing/alteracoes/RelAlteracaoPreco.h"

#include "platform/report/Relatorio.h"

using namespace zv::rel;

namespace zv::precos {

TrelAlteracaoPreco::TrelAlteracaoPreco(const RelatorioAlteracaoPreco& r, const QString& titulo, const QString& filtro,
                                       QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("relAlteracaoPreco"));
    setWindowTitle(QStringLiteral("Preços alterados"));
    QRMdRel.titulo = QStringLiteral("Preços alterados");
    QRLblTitulo->texto = titulo;
    r.consulta.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    m_linhas = ADOQryRelDados.proxima();
    ADOQryRelDados.executa();

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 19);
    cabecalho.texto(0, 0, 14, 5, QStringLiteral("Filtro: ")).negrito();
    cabecalho.texto(15, 0, 180, 5, filtro).chamado(QStringLiteral("QrlFiltro"));
    cabecalho.texto(0, 6, 190, 5, QStringLiteral("C Preço de compra   V Preço de varejo   A Preço de atacado"));
    const char* const titulos[] = {"Código", "Referência", "Descrição", "Und", "Antigo R$", "Atual R$", "Alteração", "Funcionário"};
    const double xs[] = {0, 16, 40, 110, 122, 142, 162, 184};
    for (int i = 0; i < 8; ++i)
        cabecalho.texto(xs[i], 12, i == 2 ? 68 : 20, 5, QString::fromUtf8(titulos[i])).negrito();
    cabecalho.linha(0, 18, QRMdRel.larguraUtil(), 18);

    struct Tipo {
        bool mostra;
        const char* letra;
    } tipos[] = {{r.compra, "C"}, {r.varejo, "V"}, {r.atacado, "A"}};
    int linhas = 0;
    for (const Tipo& t : tipos)
        linhas += t.mostra ? 1 : 0;
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5.0 * std::max(1, linhas));
    detalhe.campo(xs[0], 0, 15, 5, QStringLiteral("codigo")).comMascara(QStringLiteral("000000"));
    detalhe.campo(xs[1], 0, 22, 5, QStringLiteral("referencia"));
    detalhe.campo(xs[2], 0, 58, 5, QStringLiteral("descricao"));
    detalhe.campo(xs[3], 0, 10, 5, QStringLiteral("unidade"));
    double y = 0;
    for (const Tipo& t : tipos) {
        if (!t.mostra)
            continue;
        const QString k = QString::fromLatin1(t.letra);
        detalhe.texto(xs[4] - 5, y, 4, 5, k).negrito();
        detalhe.campo(xs[4], y, 18, 5, QStringLiteral("antigo") + k).comMascara(QStringLiteral("0.00")).aDireita();
        detalhe.campo(xs[5], y, 18, 5, QStringLiteral("novo") + k).comMascara(QStringLiteral("0.00")).aDireita();
        detalhe.campo(xs[6], y, 20, 5, QStringLiteral("data") + k).comMascara(QStringLiteral("dd/mm/yyyy"));
        detalhe.campo(xs[7], y, 40, 5, QStringLiteral("funcionario") + k);
        y += 5;
    }
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados -->")).negrito();
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString());
}

} // namespace zv::precos
