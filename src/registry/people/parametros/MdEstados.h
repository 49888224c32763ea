#pragma once
#include "forms/MdCadastro.h"

class QLabel;
class QLineEdit;

// Registry of the municipalities with their IBGE codes (table Municipio).
class TFrmMdEstados : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmMdEstados(QWidget* parent = nullptr);

    QLineEdit* Editcdmunicipio;
    QLineEdit* EditUF;
    QLineEdit* EditnmMunicipio;
    QLabel* LblListados;

    void BtnMdAlterarClick() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    // The code the municipality had when Change was pressed: the row the change rewrites.
    QString codigoOld;
};
