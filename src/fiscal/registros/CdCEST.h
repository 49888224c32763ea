/*
 * Declares the CEST screen, whose overrides plug its query, fields and rules into the shared
 * registry form.
 */
#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QLineEdit;
class QPlainTextEdit;

// The CEST registry (table TB_CEST): code and description; the row's identity is kept hidden.
class TfrmCEST : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TfrmCEST(QWidget* parent = nullptr);

    QLineEdit* EdtCEST;
    QPlainTextEdit* MmoDescricao;
    // Hidden; holds idCEST as text while a row is on the page.
    QLineEdit* EdtIdCEST;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void showEvent(QShowEvent* e) override;

private:
    // Builds the row from the widgets, id included.
    zv::fiscal::registros::LinhaCest linhaDaTela() const;
    // The row as CarregaCampos last put it on the page; Salva compares against it, so it must be
    // renewed with each load.
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaCest> m_carregada;
};
