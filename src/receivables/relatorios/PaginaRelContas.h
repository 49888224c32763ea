#pragma once
#include "frame/forms/GrupoOpcoes.h"
#include "receivables/contas/MdContas.h"
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QObject>

class QLineEdit;

// What the print pages "Imprime Dad&os" of the receivables and payables screens share over the
// accounts base form's page: the filter value's combo and its code box, the "com cartão" and
// "Exportar para Excel" boxes, the period caption of the date kind, the choices both report
// queries take alike, and "&Imprimir" kept disabled while a print runs.
class TPaginaRelContas : public QObject {
    Q_OBJECT
public:
    // "&Imprimir": the page's own print, the button disabled until it ends, whatever happens.
    void BtnMdImprimirClick();

    QCheckBox* ckbComCartao = nullptr; // "com cartão"
    QCheckBox* chkbxExcel = nullptr;   // "Exportar para Excel"

protected:
    // `cartaoAtivo`: the card option of the installation (campo_5 other than "N");
    // `filtroObservacao`: the page's observation filter, whose combo text carries no code.
    TPaginaRelContas(TFrmMdContas* tela, bool cartaoAtivo, int filtroObservacao);

    // A new spreadsheet in the temporary folder, named `prefixo` and the time.
    static QString arquivoTemporario(const QString& prefixo);

    // The code box beside the filter value: typed in digits, its exit handled by EdtNomeExit.
    void ligaCampoCodigo();
    // A check box of the page.
    static QCheckBox* novaMarca(QWidget* pagina, const char* nome, const char* texto, bool marcada);
    // ckbComCartao and chkbxExcel, in this order.
    void criaMarcasComuns(QWidget* pagina, bool comCartao);
    // The page's steps on the filter, kind, date kind and filter value choices, after the base
    // form's own (connected first).
    void ligaEscolhas();

    // The filter value's combo filled with `itens`, nothing chosen, the code box empty.
    void mostraItens(QList<zv::receber::ItemFiltroRel> itens);
    void CbxNomeChange();
    // No filter ("Nenhum |", index 0 of both pages), its value's boxes disabled.
    void desligaFiltro();
    void RGOrdemClick(int indice);
    // The item whose code the code box holds (-1: none).
    int itemDoCodigo() const;
    // The filter chosen takes a value with a code (every filter but none and the observation).
    bool filtroComCodigo() const;
    // The choices both filters take alike.
    template <typename F>
    void preencheFiltro(F& f) const;
    // The report's rows written to `arquivo` as the receivables export does, then opened.
    static void exportaPlanilha(const zv::rel::Dados& dados, const QString& arquivo);

    bool eventFilter(QObject* o, QEvent* e) override;

    virtual void imprime() = 0;
    virtual void RgFiltroClick(int indice) = 0;
    virtual void RgTipoClick(int indice) = 0;
    virtual void EdtNomeExit() = 0;

    TFrmMdContas* m_tela;
    // The filter value's code box, compared without going through the screen: the filter also
    // sees the focus leaving the box while the screen is being destroyed.
    QLineEdit* m_edtNome = nullptr;
    bool m_cartaoAtivo;
    int m_filtroObservacao;
    QList<zv::receber::ItemFiltroRel> m_itens; // of the filter value's combo
};

template <typename F>
void TPaginaRelContas::preencheFiltro(F& f) const
{
    f.tipo = m_tela->RgTipo->ItemIndex();
    f.filtro = qMax(0, m_tela->RgFiltro->ItemIndex());
    f.texto = m_tela->CbxNome->currentText();
    f.agrupamento = qMax(0, m_tela->RGRelatorio->ItemIndex());
    f.data = qMax(0, m_tela->RGOrdem->ItemIndex());
    f.inicial = m_tela->DtInicial->date();
    f.final = m_tela->DtFinal->date();
    for (const QString& c : m_tela->listCentrosCustoSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        f.centrosCusto << c.trimmed().toInt();
    f.comCartao = ckbComCartao->isChecked();
}
