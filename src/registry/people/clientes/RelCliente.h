#pragma once
#include "people/clientes/ConsultaClientes.h"
#include "frame/forms/MdRel.h"

// "Relatório de Clientes": the customers of the registry's list, exactly as filtered there, two
// lines each (name and company name, address and district, phones and e-mail, CEP and city,
// CNPJ/CPF and IE/RG, seller), in landscape. The customer screen runs the list's statement in
// ADOQryRelDados, sets the subtitle labels and previews it.
class TFrmRelCliente : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelCliente(QWidget* parent = nullptr);

    // The subtitle: the filter, (empty), the state, wholesale and person-kind words.
    zv::rel::Elemento* QRLabel1;
    zv::rel::Elemento* QrLblPessoa;
    zv::rel::Elemento* QrLblAtivo;

    // Groups the rows under each district (the list filtered by "Bairro" is ordered by it).
    void agrupaPorBairro();

    // The subtitle's filter text for a list filter; `nomeTipo` is the customer type's name shown
    // when the list is limited to a type.
    static QString textoFiltro(const zv::cadastros::FiltroClientes& filtro, const QString& nomeTipo);
    // The subtitle's state, wholesale and person-kind words.
    static QString textoSituacao(const zv::cadastros::FiltroClientes& filtro);

    // The seller's name of a customer (empty when none).
    QString vendedor(const QVariant& cdPessoa) const;

private:
    QString documento(const zv::rel::Registro& r, bool inscricao) const;
};
