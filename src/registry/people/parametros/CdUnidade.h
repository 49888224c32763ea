#pragma once
#include "domain/classificacao/DAOUnidade.h"
#include "frame/forms/MdCadastro.h"

#include <QRadioButton>
#include <memory>
#include <vector>

class QGroupBox;
class QLineEdit;

// Registry of the units in which products are sold (table Unidade).
class TFrmCdUnidade : public TFrmMdCadastro {
    Q_OBJECT
public:
    // One entry of the fixed list of units of the SPED Fiscal (private to this screen).
    class TUnidade {
    public:
        static std::unique_ptr<TUnidade> nova(int codigoSPED, const QString& unidade);
        QString unidade;
        int codigoSPED = 0;
    };

    explicit TFrmCdUnidade(QWidget* parent = nullptr);

    // The SPED code of an abbreviation: the first entry of the fixed list equal to it, letters a to
    // z compared without case (every other character exactly); 67 when none is.
    int CodigoSPED(const QString& abreviatura) const;

    QLineEdit* edtUnidade;
    QLineEdit* edtDescricao;
    QGroupBox* RGFracionado;
    QRadioButton* RbFracionado;
    QRadioButton* RbInteiro;

    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;

    // Each activation while browsing (also coming back from another window): the list page,
    // the search text "%" (listing again), focused. A record being typed stays on its page.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    int fracionado() const { return RbInteiro->isChecked() ? 1 : 0; }
    // The unit as the boxes hold it.
    TDAOUnidade::TUnidadeEditada unidadeDaTela() const;
    // The unit shown, as the list read it and as the boxes showed it.
    TDAOUnidade::TUnidadeEditada m_lida, m_mostrada;
    std::vector<std::unique_ptr<TUnidade>> m_unidadesSPED;
};
