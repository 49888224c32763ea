#pragma once
#include "domain/pessoas/CentroCusto.h"
#include "payables/pagar/ConsultaRelPagar.h"

#include <QObject>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFrmMdContas;

// The print page "Imprime Dad&os" of the payables screen: the payables' print choices, filters
// and options over the accounts base form's page, the filter lists, the cost-centre choice and
// "&Imprimir" (the payables report, its spreadsheet export, or the settled-by-bank-account report).
class TPaginaRelPagar : public QObject {
    Q_OBJECT
public:
    // `centros`: the screen's last choice of cost centres (none: every one), kept by the screen;
    // `cartaoAtivo`: the card option of the installation (campo_5 other than "N").
    TPaginaRelPagar(TFrmMdContas* tela, std::optional<QList<TCentroCusto>>* centros, bool cartaoAtivo);

    // "&Imprimir".
    void BtnMdImprimirClick();
    // The page's choices as the report query takes them.
    zv::pagar::FiltroRelPagar filtro() const;

    // Where the export is written (a new file in the temporary folder); tests replace it.
    static std::function<QString()>& arquivoExportacao();

    QCheckBox* ckbComCartao;     // "com cartão"
    QCheckBox* chkbxExcel;       // "Exportar para Excel"
    QPushButton* btnCentroCusto; // "Selecionar Centros de Custos"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RgFiltroClick(int indice);
    void CbxNomeChange();
    void RgTipoClick(int indice);
    void RGOrdemClick(int indice);
    void RGRelatorioClick(int indice);
    void btnCentroCustoClick();
    void EdtNomeExit();
    void ExportaExcel(const zv::rel::Dados& dados);
    void desligaFiltro();

    TFrmMdContas* m_tela;
    std::optional<QList<TCentroCusto>>* m_centros;
    // The filter value's code box, compared without going through the screen: the filter also
    // sees the focus leaving the box while the screen is being destroyed.
    QLineEdit* m_edtNome = nullptr;
    bool m_cartaoAtivo;
    QList<zv::pagar::ItemFiltroRel> m_itens; // of the filter value's combo
};
