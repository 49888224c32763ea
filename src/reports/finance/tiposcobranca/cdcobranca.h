#pragma once
#include "frame/forms/MdCadastro.h"

class QComboBox;
class QLineEdit;

// The registry of the collection types of term sales (TP_COBRANCA): list with the filters
// "Todos", "Código" and "Descrição", data page with the code (never typed), the description and
// the SPED title type (shown only). New and change check tag 102 in modes "N" and "A", delete tag
// 18 in mode "E" (the menu's tag 105 only opens it); a protected type (dsAlteraExcluir 'N') is neither changed nor deleted.
class TFrmcdCobranca : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmcdCobranca(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtCobra;
    QComboBox* CBxTipo_Tit_Sped;

    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    void TBSheetMdCadastroDadosEnter() override;

    // The SPED list's entry of a stored type ("00" … "03"; anything else "99 - Outros").
    static int indiceTipoSped(const QString& tipo);

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    // The code box only shown, the focus on the description.
    void BloqueiaCodigo();

    // The description of the type shown, as listed: a change writes the one typed over it only.
    QString m_descricaoLida;
};
