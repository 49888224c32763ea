#pragma once
#include "domain/prevenda/DAOLocalEntrega.h"
#include "frame/forms/MdCadastro.h"

class QCheckBox;
class QLineEdit;

// The delivery-place registry ("Local de entrega de produtos"): list, data page, no print page.
class TFrmcdLocalEntrega : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmcdLocalEntrega(QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QCheckBox* chkAtivo;

    void BtnMdImprimirClick() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    // The place shown, as listed: a change writes only what differs from it.
    TLocalEntrega m_carregado;
};
