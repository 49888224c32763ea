#pragma once
#include "domain/pessoas/DAOEstado.h"
#include "people/parametros/CadastroParametro.h"

class QLabel;
class QLineEdit;

// Registry of the municipalities with their IBGE codes (table Municipio).
class TFrmMdEstados : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmMdEstados(QWidget* parent = nullptr);

    QLineEdit* Editcdmunicipio;
    QLineEdit* EditUF;
    QLineEdit* EditnmMunicipio;
    QLabel* LblListados;

    // Every activation of the window puts the focus on the search box (when the list is in front).
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    // The required fields, then the state: a registered one, whose IBGE code begins the city's.
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    // The municipality as the boxes hold it.
    TDAOEstado::TMunicipio municipioDaTela() const;
    // The municipality as shown when it was shown: its code is the row the change rewrites.
    TDAOEstado::TMunicipio m_carregado;
};
