#pragma once
#include "dialogs/busca/DescricaoBusca.h"
#include "dialogs/busca/FormBusca.h"

#include <QPointer>
#include <QStringList>

// A registry search dialog shown from its description: the customer, supplier, cost-centre,
// customer-type, group, subgroup, region, agreement and doctor searches (DescricoesBusca) are
// each a DescricaoBusca handed to this one class.
//
// Name and description filters compare case- and accent-insensitively; the user's own "%" and "_"
// stay LIKE patterns. An equality code filter whose text is not a whole number lists nothing.
class TFormBuscaRegistro : public TFormBusca {
    Q_OBJECT
public:
    TFormBuscaRegistro(QWidget* pai, DescricaoBusca descricao);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    QStringList titulos() const override { return m_descricao.consulta.titulos; }
    bool podeEscolher(int codigo) override;
    void Escolhe(int codigo) override;
    void Desiste() override;
    void ModoAlterado() override;

private:
    static Opcoes comModos(const DescricaoBusca& descricao);

    DescricaoBusca m_descricao;
};

// The open registry searches (each set by the search facade before showing its dialog).
extern QPointer<TFormBuscaRegistro> FormBuscaCliente;
extern QPointer<TFormBuscaRegistro> FormBuscaFornecedor;
extern QPointer<TFormBuscaRegistro> FormBuscaCentroCusto;
extern QPointer<TFormBuscaRegistro> FormBuscaTipoCliente;
extern QPointer<TFormBuscaRegistro> FormBuscaGrupo;
extern QPointer<TFormBuscaRegistro> FormBuscaSubGrupo;
extern QPointer<TFormBuscaRegistro> FormBuscaRegiao;
extern QPointer<TFormBuscaRegistro> FormBuscaConvenio;
extern QPointer<TFormBuscaRegistro> formBuscaMedico;
