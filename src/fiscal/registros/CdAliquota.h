#pragma once
#include "fiscal/registros/CadastroFiscal.h"

class QLabel;
class QLineEdit;
class TGrupoOpcoes;

// The messages the rate registries (ICMS/ISS and IPI) share: the save's failures (an insert that
// throws is logged under `origemErro`) and the delete's.
TextosGravacao textosGravacaoAliquota(const QString& origemErro);
TextosExclusao textosExclusaoAliquota();

// The ICMS/ISS rate registry (table Aliquotas): the list filtered by situation, the data page with
// the code, the rate, the FCP rate, the base reduction and the reduced rate it computes.
class TFrmCdAliquota : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdAliquota(QWidget* parent = nullptr);

    TGrupoOpcoes* RgSituacao;
    TGrupoOpcoes* RGSituacaoDados;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtAliquota;
    QLineEdit* EdtAliquotaFCP;
    QLineEdit* EdtReducao;
    QLineEdit* EdtAliquotaReduzida;
    QLabel* LblAliquota;

    void FormActivate() override;
    void Help1Click() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void montaDados();
    void mostraSituacao();
    // The reduced rate from the rate, the reduction and the data page's situation.
    void calculaReduzida();
    // The row as the page shows it now.
    zv::fiscal::registros::LinhaAliquota linhaDaTela() const;
    zv::fiscal::registros::Carregada<zv::fiscal::registros::LinhaAliquota> m_carregada;
};
