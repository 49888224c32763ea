#pragma once
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/MdCadastro.h"

class QFrame;
class QLabel;
class QLineEdit;

// Registry of the states with their tax rates (table Estado), keyed by the abbreviation.
class TFrmCdEstado : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdEstado(QWidget* parent = nullptr);

    QLineEdit* EdtSigla;
    QLineEdit* EdtEstado;
    QLineEdit* EdtIcms;
    QLineEdit* EdtICMSRevenda;
    QLineEdit* EdtIss;
    QLineEdit* edtFCP;
    QLineEdit* EdtIESubstituto;
    QLineEdit* EdtMVA7;
    QLabel* LblMVA7;
    QFrame* PnlMVA;
    // Rates the screen keeps but does not show.
    QLineEdit* EdtPis;
    QLineEdit* EdtCofins;
    QLineEdit* EdtRenda;
    QLineEdit* EdtSocial;
    QLineEdit* EdtSimples;
    QLineEdit* EdtIpi;

    void BtnMdSalvarClick() override;
    void BtnMdImprimirClick() override;
    void Help1Click() override;
    void CmbConsultaClick() override;

    // Each activation while browsing (also coming back from another window): the list page,
    // the search text emptied (listing again), focused. A record being typed stays on its page.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    QList<QLineEdit*> taxas() const;
    void edtFCPExit();
    void focaNome();
    // The state's columns as the boxes hold them (dsUf left out).
    QVariantMap estadoDaTela() const;
    // The state as the list read it and as the boxes showed it when it was shown.
    zv::db::CopiaCarregada m_carregado;
};
