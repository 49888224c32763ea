#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QLineEdit;

// The IPI rate registry (table AliquotasIPI): code and rate; the reduction and the reduced rate
// exist hidden and hold zero.
class TFrmCdAliquotaIPI : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdAliquotaIPI(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtAliquota;
    QLineEdit* EdtReducao;
    QLineEdit* EdtAliquotaReduzida;

    void FormActivate() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void TBSheetMdCadastroConsultaEnter() override;

private:
    zv::fiscal::registros::LinhaAliquota linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaAliquota> m_carregada;
};
