#pragma once
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QObject>
#include <functional>

class QCheckBox;
class QLineEdit;
class TFrmMdContas;
class TGrupoOpcoes;

// The print page "Imprime Dad&os" of the receivables screen: the receivables' print choices,
// filters and options over the accounts base form's page, the filter lists, and "&Imprimir" (the
// receivables report, its spreadsheet export, or the settled-by-bank-account report).
class TPaginaRelReceber : public QObject {
    Q_OBJECT
public:
    // `cartaoAtivo`: the card option of the installation (campo_5 other than "N").
    TPaginaRelReceber(TFrmMdContas* tela, bool cartaoAtivo);

    // "&Imprimir".
    void BtnMdImprimirClick();
    // The page's choices as the report query takes them.
    zv::receber::FiltroRelReceber filtro() const;

    // Where the export is written (a new file in the temporary folder); tests replace it.
    static std::function<QString()>& arquivoExportacao();

    TGrupoOpcoes* RadioGroup3; // "Observação" / "Número do boleto"
    QCheckBox* CheckBox1;      // "&Listar somente os créditos do cliente"
    QCheckBox* ckbComCartao;   // "com cartão"
    QCheckBox* chkbxExcel;     // "Exportar para Excel"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RgFiltroClick(int indice);
    void CbxNomeChange();
    void RgTipoClick(int indice);
    void EdtNomeExit();
    void ExportarExcel(const zv::rel::Dados& dados);

    TFrmMdContas* m_tela;
    // The filter value's code box, compared without going through the screen: the filter also
    // sees the focus leaving the box while the screen is being destroyed.
    QLineEdit* m_edtNome = nullptr;
    bool m_cartaoAtivo;
    QList<zv::receber::ItemFiltroRel> m_itens; // of the filter value's combo
};
