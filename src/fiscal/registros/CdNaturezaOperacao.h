#pragma once
#include "fiscal/registros/CadastroFiscal.h"
#include "fiscal/registros/NaturezaOperacao.h"

class QLineEdit;
class TGrupoOpcoes;

// The operation natures of the NF-e (table TB_NaturezaOperacao): the code the database gives,
// the description and the type, both required.
class TFrmCdNaturezaOperacao : public TFrmCdFiscal {
    Q_OBJECT
public:
    explicit TFrmCdNaturezaOperacao(QWidget* parent = nullptr);

    TGrupoOpcoes* RgTipoFiltro;
    QLineEdit* EdtCd;
    QLineEdit* EdtDsNatureza;
    TGrupoOpcoes* RgTipo;

    void FormActivate() override;
    void CmbConsultaClick() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    TNaturezaOperacao naturezaDaTela() const;
    TNaturezaOperacao m_carregada;
};
