#pragma once
#include "dialogs/busca/FormBusca.h"

#include <QString>
#include <optional>

namespace zv::cadprodutos {

// The row chosen in the generic look-up: the code and the name (for "Produto" the description,
// and its unit).
struct DadoConsultado {
    QString codigo;
    QString nome;
    QString unidade; // "Produto" only
};

// "Pesquisar": the rows of one small registry, chosen by `tipo`:
//   "Fornecedor"  suppliers (Pessoa.Ser 'F')
//   "Fabricante"  makers (suppliers flagged dsFlag 'S')
//   "Produto"     active products (code, description, unit)
//   "Grupo"       product groups
//   "SubGrupo"    the subgroups of group `cdGrupo`
//   "Saidas|n"    the other party of an outgoing-goods document, n being the operation:
//                 3 customers and suppliers (active or not), 6 active persons of kind 'I',
//                 7 active suppliers, any other active customers.
// Filter "Código" (digits only, the code equal to the text) or the name (beginning with the text,
// case and accents ignored). Enter or a double click returns the current row; Esc returns nothing.
// The dialog hands the choice back to its caller, which fills its own controls.
class TFormConsultaDados : public TFormBusca {
    Q_OBJECT
public:
    TFormConsultaDados(const QString& tipo, QWidget* pai, const QString& cdGrupo = {});

    const QString tipo;
    const QString cdGrupo;
    // The chosen row (empty until Enter or a double click on a listed row).
    const std::optional<DadoConsultado>& escolhido() const { return m_escolhido; }

    // The operation of an outgoing-goods kind, -1 for the registry kinds.
    static int operacaoSaidas(const QString& tipo);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    void Escolhe(int codigo) override;
    QStringList titulos() const override;

private:
    void ajustaColunas();

    std::optional<DadoConsultado> m_escolhido;
};

// Shows the look-up modally and answers the chosen row (nothing on Esc or when closed).
std::optional<DadoConsultado> ConsultaDados(const QString& tipo, QWidget* dono, const QString& cdGrupo = {});

} // namespace zv::cadprodutos
