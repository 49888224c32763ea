#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de Fornecedores": the printed list of persons with their address and phones, in
// landscape. The caller prepares and executes ADOQryRelDados (columns cdPessoa, nmPessoa,
// nmLogradouro, dsBairro, dsCidade, dsUf; others are ignored), sets the two filter labels of the
// page header, previews the report and frees the form. The supplier registry prints its suppliers
// with it from its Imprimir button; other person registries give it a statement of their own and
// name the report and its name column after their persons (defineTitulo, QRLabel5).
class TFrmRelFornecedor : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelFornecedor(QWidget* parent = nullptr);

    // The person kind and situation filters, after "Filtro ->".
    zv::rel::Elemento* QRLblPessoa;
    zv::rel::Elemento* QRLblAtivo;
    // The line of phones under each row's street.
    zv::rel::Elemento* QRLblTelefone;
    // The name column's head ("Fornecedor").
    zv::rel::Elemento* QRLabel5;

    // The report's title: the window's, the preview's and the page header's (QRLblTitulo).
    void defineTitulo(const QString& titulo);

    // The phones of a person as printed: the numbers in the order they were registered, joined by
    // " * " (extensions are not printed); empty when it has none.
    QString telefones(const QVariant& cdPessoa) const;
};
