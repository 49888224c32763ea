#pragma once
#include "people/parametros/CadastroCodigoDescricao.h"

// The schools of the school book lists ("Cadastro de Escolas"): code and upper-case name. No
// permission, no event rows, no print; a school that a list names is refused by the database.
class TFrmCadEscola : public TFrmCdCodigoDescricao {
    Q_OBJECT
public:
    explicit TFrmCadEscola(QWidget* parent = nullptr);

    QLineEdit* EdtcdEscola;
    QLineEdit* EditnmEscola;

    // When the screen is first shown: the list page with the filter "Nome", the filter text focused.
    void FormActivate() override;

protected:
    // Another filter clears the filter text (listing again) and focuses it.
    void CmbConsultaClick() override;

private:
    bool m_mostrada = false;
};

// The school grades ("Cadastro de Série Escolar"): one list for the whole store, code and
// description.
class TFrmCadSerieEscola : public TFrmCdCodigoDescricao {
    Q_OBJECT
public:
    explicit TFrmCadSerieEscola(QWidget* parent = nullptr);

    QLineEdit* EdtcdSerie;
    QLineEdit* EdtDesSerie;

    // When the screen is first shown: the list page with the filter "Serie", the filter text focused.
    void FormActivate() override;

protected:
    void NovoRegistro() override;

private:
    bool m_mostrada = false;
};
